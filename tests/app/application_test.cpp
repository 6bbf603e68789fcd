// The application object's start-up: the standard dialogs speak Japanese whatever the machine's
// locale, they are Qt's own dialogs, which those translations reach, and what they store of their
// state stays out of the user's home.
#include "app/application.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void StandardDialogsSpeakJapanese();
    void DialogsLeaveNothingInHome();
};

void ApplicationTest::StandardDialogsSpeakJapanese() {
    QCOMPARE(QColorDialog().windowTitle(), QStringLiteral("色を選択"));
    QCOMPARE(QFontDialog().windowTitle(), QStringLiteral("フォントの選択"));

    // The save dialog as the record export opens it: Qt's own, never a desktop's native one.
    QVERIFY(QApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QFileDialog save;
    save.setAcceptMode(QFileDialog::AcceptSave);
    auto* fileName = save.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    QVERIFY(fileName != nullptr);
    QCOMPARE(fileName->text(), QStringLiteral("ファイル名(&N):"));
    auto* buttons = save.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("保存(&S)"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

// Qt's file dialog stores its view when it is destroyed, the colour dialog its custom colours.
void ApplicationTest::DialogsLeaveNothingInHome() {
    QColorDialog::setCustomColor(0, Qt::red);
    {
        QFileDialog save;
        save.setAcceptMode(QFileDialog::AcceptSave);
        QColorDialog colours;
    }
    const QDir home = QDir::home();
    QVERIFY(home.exists());
    QCOMPARE(home.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

// The tests run under the program's own application object, in a home folder of their own where
// the standard folders for settings lie.
int main(int argc, char** argv) {
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    TBavoltaApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
