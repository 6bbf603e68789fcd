// The four commands of the "出力(&E)" menu: the game record as SGF or as a text diagram, to the
// clipboard or to a file. Both always write the whole game and the live board, whichever line
// of the moves list is shown, under the rule the game judges by.
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <string>

#include "app/mainform.h"
#include "app/message_box.h"
#include "app/record_writers.h"
#include "app/shift_jis.h"
#include "platform/file_save.h"

namespace {

using RecordMaker = std::string (*)(const Bavolta::Game&, const BAVOLTA_RULE_DESC&);

// How the save dialog is set up for one kind of record. The filter is written as description and
// pattern pairs separated by vertical bars.
struct SaveSettings {
    const char* title;
    const char* defaultExtension;
    const char* filter;
};

constexpr SaveSettings SgfSave{"SGF 形式での出力", ".sgf",
                               "sgf file(*.sgf)|*.sgf|any file(*.*)|*.*"};
constexpr SaveSettings TextSave{"テキスト形式での出力", ".txt", "text file|*.txt|any file|*.*"};

// Qt names a filter "description (patterns)"; a description that already ends in its pattern
// in parentheses is kept as it is.
QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))) {
            filters << description;
        } else {
            filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
        }
    }
    return filters;
}

void ExportToClipboard(const TBavoltaMainForm& form, RecordMaker make) {
    const std::string text = make(form.Game, form.Game.GetRule());
    QGuiApplication::clipboard()->setText(FromShiftJis(text));
}

// Replaces `path` with a file of exactly `bytes`, or makes one. A save over an existing record
// keeps all that the record is but its bytes, and a failed one keeps the record as it was
// wherever that can be done; see SaveFile. A name that is no regular file (a pipe, a device, a
// folder) is refused and never opened: opening a pipe that nobody reads would block the window.
bool WriteRecordFile(const QString& path, const std::string& bytes) {
    return Bavolta::Platform::SaveFile(QFile::encodeName(path).constData(), bytes.data(),
                                       bytes.size());
}

void ExportToFile(TBavoltaMainForm& form, RecordMaker make, const SaveSettings& settings) {
    QFileDialog* dialog = form.ExportToFileDialog;
    // The dialog's directory is the initial directory; only a save that worked may move it,
    // not the browsing done in a dialog that was then cancelled or whose save failed.
    const QDir initialDirectory = dialog->directory();

    // The file name box starts empty every time.
    dialog->setWindowTitle(QString::fromUtf8(settings.title));
    dialog->setDefaultSuffix(QString::fromUtf8(settings.defaultExtension));
    dialog->setNameFilters(NameFilters(QString::fromUtf8(settings.filter)));
    // QFileDialog has no public way to empty its name box (selectFile ignores an empty name,
    // and a new filter only swaps the old name's suffix), so Qt's own box, named in Qt's form
    // file since Qt 4, is emptied directly. A platform's own dialog has no such child.
    if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        nameBox->clear();
    }

    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        dialog->setDirectory(initialDirectory);
        return;
    }
    const QString path = dialog->selectedFiles().constFirst();

    // Any failure, an exception included, leaves the initial directory as it was.
    bool saved = false;
    try {
        saved = WriteRecordFile(path, make(form.Game, form.Game.GetRule()));
        if (saved) dialog->setDirectory(QFileInfo(path).absolutePath());
    } catch (...) {
        saved = false;
    }
    if (!saved) {
        dialog->setDirectory(initialDirectory);
        ShowMessage(QStringLiteral("保存に失敗しました"));
    }
}

}  // namespace

void TBavoltaMainForm::exporttoclipboard1Click(QObject*) { ExportToClipboard(*this, MakeSgfText); }

void TBavoltaMainForm::exporttofileS1Click(QObject*) { ExportToFile(*this, MakeSgfText, SgfSave); }

void TBavoltaMainForm::ExportToClipboard2Click(QObject*) {
    ExportToClipboard(*this, MakeTextBoard);
}

void TBavoltaMainForm::ExportToFileS2Click(QObject*) {
    ExportToFile(*this, MakeTextBoard, TextSave);
}
