#pragma once

// The one optional command-line argument of the program and what it asks for.

#include "core/brand/Brand.h"
#include "core/cli/CommandLine.h"

#include <QString>
#include <QStringList>

struct LaunchArgs {
    int count = 0;                 // arguments after the program name
    QString argumentPath;          // the argument, when there is exactly one
    bool updateCheckWanted = true; // false for "/noAutoUpdate"
    QString pdfPath;               // the argument, when it is an existing PDF file
    QString fileType;              // matched extension without its dot ("qdk"), or empty
    QString fileName;              // the name before that extension

    bool hasOneArgument() const { return count == 1; }
    bool isProject(brand::Code code = brand::kCode) const
    {
        return hasOneArgument() && updateCheckWanted && brand::isProjectType(fileType, code);
    }
    bool isContents(brand::Code code = brand::kCode) const
    {
        return hasOneArgument() && updateCheckWanted && brand::isContentsType(fileType, code);
    }

    // arguments as QCoreApplication::arguments() gives them, program first.
    // "--verbose" anywhere asks for more on the terminal and is not counted.
    static LaunchArgs parse(const QStringList& arguments);
    static bool wantsVerbose(const QStringList& arguments);
    // What the terminal is told before any window: the text "--help" or
    // "--version" ask for, or the refusal of an unknown option or a second
    // argument. Not done for a command line the program starts with.
    static cli::Answer terminalAnswer(const QStringList& arguments);

    // Why the one argument cannot be opened ("no such file: …"), or empty.
    QString unusableArgument() const;
};

// Finds the first of ".qdk", ".qdc", ".ikw", ".ikp", ".fop", ".fov", ".qds" in a
// file name. A name whose real suffix is one of them takes that one; a PDF
// ("report.qdc.pdf") takes none; otherwise the first one contained anywhere
// in the name counts ("lesson.qdkx" is a project).
bool matchExtension(const QString& fileName, QString* stem, QString* type);
