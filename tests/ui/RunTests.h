// Runs one Qt Test class of the ui_tests program. The program runs every class with the same
// arguments; when they name test functions ("Captions" or "Captions:German, Label3"), a class
// that has none of them is skipped instead of failing with "Function not found", so that one
// function or one data row can run alone.
#pragma once

#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QTest>

#include <cstring>

namespace ui_test {

// How many classes ran; none means that no class has a function the arguments name.
inline int classesRun = 0;

inline bool HasTestFunction(const QObject& test, const QByteArray& name) {
    const QMetaObject* meta = test.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == name)
            return true;
    }
    return false;
}

inline int RunTests(QObject& test, int argc, char** argv) {
    // Qt Test's options that take a value: that value names no function.
    static const char* const withValue[] = {
        "-o",      "-maxwarnings",  "-eventdelay",   "-keydelay", "-mousedelay", "-iterations",
        "-median", "-minimumvalue", "-minimumtotal", "-seed",     "-platform"};
    bool namesFunctions = false;
    bool namesOneOfOurs = false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            for (const char* option : withValue) {
                if (std::strcmp(argv[i], option) == 0) {
                    ++i;
                    break;
                }
            }
            continue;
        }
        namesFunctions = true;
        QByteArray name(argv[i]);
        const qsizetype end = name.indexOf(':');
        if (end >= 0)
            name.truncate(end);
        if (name.endsWith("()"))
            name.chop(2);
        namesOneOfOurs = namesOneOfOurs || HasTestFunction(test, name);
    }
    if (namesFunctions && !namesOneOfOurs)
        return 0;
    ++classesRun;
    return QTest::qExec(&test, argc, argv);
}

} // namespace ui_test
