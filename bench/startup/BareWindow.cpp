// The floor of the start-up benchmark: a bare Qt 6 window of the main window's size with its 31
// buttons at their places and with their captions, and nothing else; shown, then the message
// loop.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace {

struct BareButton {
    const char* caption;
    int left, top, width, height;
};

// The main window's keypad, row by row from the top, as ui/Unit1.cpp places it.
constexpr BareButton kButtons[] = {
    {"設定", 8, 72, 41, 17},  {"MR", 56, 72, 49, 25},   {"M+", 112, 72, 49, 25},
    {"M-", 168, 72, 49, 25},  {"MC", 224, 72, 49, 25},  {"C", 280, 72, 41, 17},
    {"AC", 328, 72, 41, 17},  {"７", 24, 112, 49, 25},  {"８", 80, 112, 49, 25},
    {"９", 136, 112, 49, 25}, {"＋", 192, 112, 49, 25}, {"√", 248, 112, 49, 25},
    {"Ａ", 304, 112, 49, 25}, {"４", 24, 144, 49, 25},  {"５", 80, 144, 49, 25},
    {"６", 136, 144, 49, 25}, {"－", 192, 144, 49, 25}, {"+/-", 248, 144, 49, 25},
    {"Ｂ", 304, 144, 49, 25}, {"１", 24, 176, 49, 25},  {"２", 80, 176, 49, 25},
    {"３", 136, 176, 49, 25}, {"×", 192, 176, 49, 25},  {"Ｅ", 248, 176, 49, 25},
    {"Ｃ", 304, 176, 49, 25}, {"０", 24, 208, 49, 25},  {".", 80, 208, 49, 25},
    {"＝", 136, 208, 49, 25}, {"÷", 192, 208, 49, 25},  {"Ｆ", 248, 208, 49, 25},
    {"Ｄ", 304, 208, 49, 25},
};
static_assert(std::size(kButtons) == 31);

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(377, 241);
    for (const BareButton& def : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(def.caption), &window);
        button->setGeometry(def.left, def.top, def.width, def.height);
    }
    window.show();
    return QApplication::exec();
}
