// The context menu's items and the About box.
#include "ContextMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

struct WordItem {
    const char* name; // the action's object name
    const char* caption;
    const char* hint; // what it does in plain words, with its key
    CommandCode code;
    int key; // the key that sends the same command, shown beside the caption
};

// The programmer's operations, in the menu's order: AND to Mod and NOT act on the word, or
// without one on the values; the rotates, the counts, the swap and the reverse need a word.
// The captions and hints are the Japanese texts; desktop/tavolin_en.ts holds their English.
constexpr WordItem kWordItems[] = {
    {"MenuAnd", QT_TRANSLATE_NOOP("ContextMenu", "AND (論理積)"),
     QT_TRANSLATE_NOOP("ContextMenu", "AND: ビットごとの論理積 (キー &)"), Command::And,
     Qt::Key_Ampersand},
    {"MenuOr", QT_TRANSLATE_NOOP("ContextMenu", "OR (論理和)"),
     QT_TRANSLATE_NOOP("ContextMenu", "OR: ビットごとの論理和 (キー |)"), Command::Or, Qt::Key_Bar},
    {"MenuXor", QT_TRANSLATE_NOOP("ContextMenu", "XOR (排他的論理和)"),
     QT_TRANSLATE_NOOP("ContextMenu", "XOR: ビットごとの排他的論理和 (キー X)"), Command::Xor,
     Qt::Key_X},
    {"MenuNot", QT_TRANSLATE_NOOP("ContextMenu", "NOT (ビット反転)"),
     QT_TRANSLATE_NOOP("ContextMenu", "NOT: すべてのビットを反転 (キー ~)"), Command::Not,
     Qt::Key_AsciiTilde},
    {"MenuShiftLeft", QT_TRANSLATE_NOOP("ContextMenu", "左シフト"),
     QT_TRANSLATE_NOOP("ContextMenu", "左シフト: 右の数だけビットを左へ (キー <)"),
     Command::ShiftLeft, Qt::Key_Less},
    {"MenuShiftRight", QT_TRANSLATE_NOOP("ContextMenu", "右シフト"),
     QT_TRANSLATE_NOOP("ContextMenu", "右シフト: 右の数だけビットを右へ (キー >)"),
     Command::ShiftRight, Qt::Key_Greater},
    {"MenuMod", QT_TRANSLATE_NOOP("ContextMenu", "Mod (剰余)"),
     QT_TRANSLATE_NOOP("ContextMenu", "Mod: 割り算の余り (キー %)"), Command::Mod, Qt::Key_Percent},
    {"MenuRotateLeft", QT_TRANSLATE_NOOP("ContextMenu", "左ローテート"),
     QT_TRANSLATE_NOOP("ContextMenu", "左ローテート: 右の数だけビットを左へ回す (キー :)"),
     Command::RotateLeft, Qt::Key_Colon},
    {"MenuRotateRight", QT_TRANSLATE_NOOP("ContextMenu", "右ローテート"),
     QT_TRANSLATE_NOOP("ContextMenu", "右ローテート: 右の数だけビットを右へ回す (キー ;)"),
     Command::RotateRight, Qt::Key_Semicolon},
    {"MenuBitCount", QT_TRANSLATE_NOOP("ContextMenu", "ビットカウント"),
     QT_TRANSLATE_NOOP("ContextMenu", "ビットカウント: 1 のビットの数 (キー #)"), Command::BitCount,
     Qt::Key_NumberSign},
    {"MenuLeadingZeros", QT_TRANSLATE_NOOP("ContextMenu", "先頭のゼロの数"),
     QT_TRANSLATE_NOOP("ContextMenu", "先頭のゼロの数: 最上位の 1 より上の 0 のビット (キー L)"),
     Command::LeadingZeros, Qt::Key_L},
    {"MenuTrailingZeros", QT_TRANSLATE_NOOP("ContextMenu", "末尾のゼロの数"),
     QT_TRANSLATE_NOOP("ContextMenu", "末尾のゼロの数: 最下位の 1 より下の 0 のビット (キー T)"),
     Command::TrailingZeros, Qt::Key_T},
    {"MenuByteSwap", QT_TRANSLATE_NOOP("ContextMenu", "バイトスワップ"),
     QT_TRANSLATE_NOOP("ContextMenu", "バイトスワップ: バイトの順を逆に (キー @)"),
     Command::ByteSwap, Qt::Key_At},
    {"MenuBitReverse", QT_TRANSLATE_NOOP("ContextMenu", "ビット順反転"),
     QT_TRANSLATE_NOOP("ContextMenu", "ビット順反転: ビットの順を逆に (キー $)"),
     Command::BitReverse, Qt::Key_Dollar},
};

// Draws the key beside a caption as written: there a lone "&" is the AND key, not the mark of
// a mnemonic that the menu would hide.
class MenuKeyStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const qsizetype tab = item != nullptr ? item->text.indexOf(u'\t') : -1;
        if (element != CE_MenuItem || tab < 0) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem escaped(*item);
        escaped.text =
            item->text.left(tab + 1) + item->text.mid(tab + 1).replace(u'&', QStringLiteral("&&"));
        QProxyStyle::drawControl(element, &escaped, painter, widget);
    }
};

// An item with its key shown beside the caption. The shortcut acts only while the menu itself
// has the keyboard: the window reads the same keys as typed characters.
QAction* AddItem(QMenu& menu, const char* name, const QString& caption, const QString& hint,
                 const QKeySequence& key) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

} // namespace

ContextMenu::ContextMenu(QWidget* parent, const Handlers& handlers) : QMenu(parent) {
    setObjectName(QStringLiteral("ContextMenu"));
    auto* style = new MenuKeyStyle;
    style->setParent(this);
    setStyle(style);
    setToolTipsVisible(true);
    QAction* copy = AddItem(*this, "MenuCopy", tr("コピー"), tr("入力の基数の行をコピー (Ctrl+C)"),
                            QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, [handlers] { handlers.copy(false); });
    QAction* copyOther = AddItem(*this, "MenuCopyOther", tr("もう一方の行をコピー"),
                                 tr("もう一方の行をコピー (Ctrl+Shift+C)"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copyOther, &QAction::triggered, this, [handlers] { handlers.copy(true); });
    QAction* paste = AddItem(*this, "MenuPaste", tr("貼り付け"), tr("数を貼り付け (Ctrl+V)"),
                             QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(paste, &QAction::triggered, this, handlers.paste);
    addSeparator();
    for (const auto& item : kWordItems) {
        if (item.code == Command::RotateLeft)
            addSeparator(); // the operations that need a word
        QAction* action =
            AddItem(*this, item.name, tr(item.caption), tr(item.hint), QKeySequence(item.key));
        connect(action, &QAction::triggered, this,
                [send = handlers.send, code = item.code] { send(code); });
        if (NeedsWord(item.code))
            m_wordActions.push_back(action);
    }
    m_fromFloat = AddItem(
        *this, "MenuFromFloat", tr("浮動小数から"),
        tr("浮動小数から: 表示中の値にいちばん近い IEEE 754 の浮動小数点数のビット列 (16、32、"
           "64ビットのワード)"),
        QKeySequence());
    connect(m_fromFloat, &QAction::triggered, this,
            [send = handlers.send] { send(Command::FromFloat); });
    addSeparator();
    m_bitsPanel = AddItem(*this, "MenuBitsPanel", tr("ビットパネル"),
                          tr("ワードのビット、読み方、操作のボタンをキーパッドの下に (F8)"),
                          QKeySequence(Qt::Key_F8));
    m_bitsPanel->setCheckable(true);
    connect(m_bitsPanel, &QAction::triggered, this, handlers.bitsPanel);
    m_tape = AddItem(*this, "MenuTape", tr("テープ"),
                     tr("計算の記録を窓の右に: クリックでその値を入力 (Ctrl+H)"),
                     QKeySequence(Qt::CTRL | Qt::Key_H));
    m_tape->setCheckable(true);
    connect(m_tape, &QAction::triggered, this, handlers.tape);
    addSeparator();
    QAction* about = AddItem(*this, "MenuAbout", tr("Tavolin について"),
                             tr("版、ライセンス、説明書の場所"), QKeySequence());
    connect(about, &QAction::triggered, this, handlers.about);
}

void ContextMenu::Open(const QPoint& globalPosition, const State& state) {
    // AND to Mod and NOT work in every format; the others need a word.
    for (QAction* action : m_wordActions)
        action->setEnabled(state.hasWord);
    m_fromFloat->setEnabled(state.hasFloatWord);
    m_bitsPanel->setChecked(state.bitsPanelOpen);
    m_tape->setChecked(state.tapeOpen);
    popup(globalPosition);
}

void ShowAboutBox(QWidget* parent) {
    const QString text =
        QCoreApplication::translate(
            "ContextMenu",
            "<p><b>Tavolin %1</b></p>"
            "<p>10進と16進を同時に表示するプログラマー向けの電卓。</p>"
            "<p>(C) 2026 Tavolin authors<br>MIT ライセンス</p>"
            "<p>説明書: <tt>man&nbsp;tavolin</tt>、<tt>man&nbsp;tavolin-keys</tt></p>")
            .arg(QStringLiteral(TAVOLIN_VERSION));
    QMessageBox::about(parent, QCoreApplication::translate("ContextMenu", "Tavolin について"),
                       text);
}
