// The application object's start-up: the standard dialogs speak Japanese whatever the machine's
// locale, and they are Qt's own dialogs, which those translations reach.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/application.h"

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void StandardDialogsSpeakJapanese();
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

// The tests run under the program's own application object.
int main(int argc, char** argv) {
    TBavoltaApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
