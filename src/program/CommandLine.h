// The command line: the program's own options (--help, --version, --lang) and Qt's, read
// before there is any display.

#pragma once

#include <QString>
#include <cstdio>

namespace vitrine {

// The exit code of a command line the program cannot read, as the manual page lists it.
constexpr int BadCommandLineExit = 2;

// What the command line asks for: an answer already printed and the code to leave with, or a
// run.
struct CommandLineRequest {
    bool run = true;
    int exitCode = 0;
    QString language; // --lang, empty when not given
    QString platform; // Qt's -platform, empty when not given
    QString display;  // Qt's -display, empty when not given
};

// --help and --version must answer without a display, so the command line is read under a
// core application, before the GUI one exists. Qt's own options are checked here and left in
// argv for the GUI application to act on; the program's own keep their double dash.
CommandLineRequest readCommandLine(int& argc, char** argv);

// Writes `text` to the terminal (stdout or stderr) in its own encoding.
void print(std::FILE* stream, const QString& text);

} // namespace vitrine
