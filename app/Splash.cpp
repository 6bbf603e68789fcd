/*
 * Builds a frameless splash dialog sized to its 208 x 208 picture and starts a 2500 ms timer when
 * it is constructed, so the timer runs whether or not the form is shown yet. A click on the
 * picture, any key press and the first timeout all end in close(), and the timeout also stops the
 * timer. Each show event plays the jingle loaded at construction, and the destructor releases it.
 */
#include "app/Splash.h"

#include <QKeyEvent>
#include <QTimer>

#include "app/fonts.h"
#include "app/image_control.h"

TSplashForm* SplashForm = nullptr;

TSplashForm::TSplashForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setFont(ProportionalFont(12));
    Image1 = new ImageControl(this);
    Image1->setObjectName("Image1");
    Image1->Picture = LoadPicture(":/images/splash.png");
    Image1->setGeometry(0, 0, 208, 208);
    Image1->OnClick = [this] { Image1Click(Image1); };
    setFixedSize(Image1->size());  // sized to its picture

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(2500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    Timer1->start();

    JingleSound = LoadSound("IDWAV_JINGLE");
}

TSplashForm::~TSplashForm() { ReleaseWaveResource(JingleSound.first); }

void TSplashForm::Image1Click(QObject*) { close(); }

void TSplashForm::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers) { close(); }

void TSplashForm::Timer1Timer(QObject*) {
    Timer1->stop();
    close();
}

void TSplashForm::FormShow(QObject*) { PlayWave(JingleSound); }

void TSplashForm::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    FormKeyDown(this, key, event->modifiers());
}

void TSplashForm::showEvent(QShowEvent* event) {
    // The base handling runs first, then the jingle.
    QDialog::showEvent(event);
    FormShow(this);
}
