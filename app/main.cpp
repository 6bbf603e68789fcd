// The program's entry point: the application object, the five forms, the splash and the message
// loop. The program reads none of its arguments (Qt takes a few of its own).
#include <exception>
#include <memory>

#include "app/DebugIDDlg.h"
#include "app/RuleChangingDlg.h"
#include "app/Splash.h"
#include "app/application.h"
#include "app/gameconditionDlg2.h"
#include "app/mainform.h"
#include "app/message_box.h"

int main(int argc, char** argv) {
    TBavoltaApplication application(argc, argv);
    std::unique_ptr<TBavoltaMainForm> mainForm;
    std::unique_ptr<TSplashForm> splash;
    std::unique_ptr<TGameConditionDialog2> gameCondition;
    std::unique_ptr<TRuleChangingDialog> ruleChanging;
    std::unique_ptr<TDebugIDDialog> debugId;
    try {
        // The forms, none visible yet; the first is the main window.
        mainForm = std::make_unique<TBavoltaMainForm>();
        BavoltaMainForm = mainForm.get();
        splash = std::make_unique<TSplashForm>();
        SplashForm = splash.get();
        gameCondition = std::make_unique<TGameConditionDialog2>();
        GameConditionDialog2 = gameCondition.get();
        ruleChanging = std::make_unique<TRuleChangingDialog>();
        RuleChangingDialog = ruleChanging.get();
        debugId = std::make_unique<TDebugIDDialog>();
        DebugIDDialog = debugId.get();
        SplashForm->exec();
        // The loop ends when the main window has closed, whatever else is open.
        QObject::connect(&application, &QApplication::lastWindowClosed, &application,
                         &QApplication::quit);
        mainForm->setAttribute(Qt::WA_QuitOnClose);
        BavoltaMainForm->show();
        QApplication::exec();
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    // The application object destroys the forms, the main window last.
    DebugIDDialog = nullptr;
    RuleChangingDialog = nullptr;
    GameConditionDialog2 = nullptr;
    SplashForm = nullptr;
    BavoltaMainForm = nullptr;
    debugId.reset();
    ruleChanging.reset();
    gameCondition.reset();
    splash.reset();
    mainForm.reset();
    return 0;
}
