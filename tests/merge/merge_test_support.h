#pragma once

// Shared by the engine's tests: a MergeView that records what the engine
// asks of it, and a temporary directory with byte-exact file helpers.

#include "merge/merge_command.h"
#include "merge/merge_view.h"
#include "merge/output_calls.h"
#include "support/reference_merge.h"
#include "support/test_files.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <string>

namespace quorvel::test {

// A file system without unnamed files, as the kernel answers for it: the
// output is written under a hidden name until it is complete.
inline const OutputCalls kNoUnnamedFiles = [] {
    OutputCalls calls = SystemOutputCalls();
    calls.openUnnamed = [](int) {
        errno = EOPNOTSUPP;
        return -1;
    };
    return calls;
}();

inline const char *IconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return "none";
    case MessageIcon::Information: return "information";
    case MessageIcon::Critical: return "critical";
    }
    return "?";
}

// Records every operation as one line of text, in order, e.g.
// "setProgressCaption Working........|" or "message critical Quorvel: <text>".
class RecordingView : public MergeView {
public:
    mutable QStringList operations; // reading the caption is an operation too
    std::string caption = "Working........--";
    // Called inside message(), while the engine waits for the box to close.
    std::function<void(const std::string &text)> onMessage;

    void busyPointerOn() override { operations << "busyPointerOn"; }
    void busyPointerOff() override { operations << "busyPointerOff"; }
    void showProgress() override { operations << "showProgress"; }
    void hideProgress() override { operations << "hideProgress"; }
    std::string progressCaption() const override
    {
        operations << "progressCaption";
        return caption;
    }
    void setProgressCaption(const std::string &text) override
    {
        operations << "setProgressCaption " + QString::fromStdString(text);
        caption = text;
    }
    void repaint() override { operations << "repaint"; }
    void message(const std::string &text, MessageIcon icon, const std::string &title) override
    {
        operations << QStringLiteral("message %1 %2: %3")
                          .arg(IconName(icon), QString::fromStdString(title),
                               QString::fromStdString(text));
        if (onMessage)
            onMessage(text);
    }
    void refreshFileList() override { operations << "refreshFileList"; }
    void mergeCompleted(const std::string &) override { operations << "mergeCompleted"; }

    // Only the messages, in the form above.
    QStringList messages() const { return operations.filter(QStringLiteral("message ")); }
};

// A fresh directory for one test, removed afterwards.
class Folder {
public:
    Folder() { m_dir.setAutoRemove(true); }

    std::string path() const { return m_dir.path().toStdString(); }
    std::string pathOf(const std::string &name) const { return path() + "/" + name; }

    void write(const std::string &name, const QByteArray &bytes) const
    {
        WriteFile(QString::fromStdString(pathOf(name)), bytes);
    }

    QByteArray read(const std::string &name) const
    {
        return ReadFile(QString::fromStdString(pathOf(name)));
    }

    bool exists(const std::string &name) const
    {
        return QFileInfo::exists(QString::fromStdString(pathOf(name)));
    }

    // Every name in the directory, hidden ones included, sorted.
    QStringList names() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }

    // A request for the named files of this directory, all of them marked.
    MergeSettings settingsFor(const QStringList &files) const
    {
        MergeSettings settings;
        settings.Directory = path();
        for (const QString &file : files)
            settings.Entries.push_back({file.toStdString(), true});
        return settings;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace quorvel::test
