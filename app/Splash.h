#pragma once

#include <QDialog>

#include "app/wave_sound.h"

class ImageControl;
class QTimer;

// The splash picture, shown modally at start-up and again as the About box. Every showing plays
// the jingle. A click on the picture or any key closes it; its timer, running from creation,
// closes it once about 2500 ms later and then stops for good.
class TSplashForm : public QDialog {
    Q_OBJECT

  public:
    explicit TSplashForm(QWidget* owner = nullptr);
    ~TSplashForm() override;

    void Image1Click(QObject* Sender);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Timer1Timer(QObject* Sender);
    void FormShow(QObject* Sender);

    ImageControl* Image1;
    QTimer* Timer1;
    SoundResource JingleSound{};  // the form's own copy, apart from the main window's

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TSplashForm* SplashForm;
