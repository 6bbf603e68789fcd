#include "app/wave_sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QPointer>
#include <QResource>
#include <QSoundEffect>
#include <QUrl>

#include "app/message_box.h"

namespace {

QString ResourcePath(const char* id) { return QStringLiteral(":/wave/") + QString::fromLatin1(id); }

// The one voice of the program. The effects are made on first use and kept until the
// application object goes, which owns them.
class SoundPlayer {
  public:
    void Play(const QString& path) {
        // Without an audio output there is nothing to hear: the sound is not even loaded.
        if (QMediaDevices::defaultAudioOutput().isNull()) return;
        QSoundEffect* effect = effects.value(path);
        if (effect == nullptr) {
            effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(QUrl(QStringLiteral("qrc") + path));
            effects.insert(path, effect);
        }
        if (playing && playing != effect) playing->stop();
        effect->stop();
        effect->play();
        playing = effect;
    }

  private:
    QHash<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect> playing;
};

QtMessageHandler previousMessageHandler = nullptr;

// Runs on whatever thread reports, the back end's own among them; it only reads.
void DropSoundBackEndWarnings(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:"))) return;
    previousMessageHandler(type, context, message);
}

SoundPlayer& Player() {
    static SoundPlayer player;
    return player;
}

}  // namespace

WaveResource::WaveResource(const char* id) : resource(new QResource(ResourcePath(id))) {}

WaveResource::~WaveResource() { delete resource; }

const unsigned char* LoadWaveResource(const char* id, WaveResource*& handle) {
    handle = nullptr;
    if (!QResource(ResourcePath(id)).isValid()) {
        ShowMessage(
            QStringLiteral("can't FindResource(HInstance, \"IDWAV_MAIN WAVE\", \"WAVE\")."));
        return nullptr;
    }
    handle = new WaveResource(id);
    if (!handle->resource->isValid()) {
        delete handle;
        handle = nullptr;
        ShowMessage(QStringLiteral("can't LoadResource(HInstance, hResInfo)."));
        return nullptr;
    }
    // Sounds are stored uncompressed, so the resource's bytes are the WAVE file itself.
    const unsigned char* data = handle->resource->data();
    if (data == nullptr || handle->resource->compressionAlgorithm() != QResource::NoCompression) {
        ReleaseWaveResource(handle);
        handle = nullptr;
        return nullptr;
    }
    return data;
}

void ReleaseWaveResource(WaveResource* handle) { delete handle; }

SoundResource LoadSound(const char* id) {
    WaveResource* handle = nullptr;
    const unsigned char* data = LoadWaveResource(id, handle);
    return {handle, data};
}

void SilenceSoundBackEndReports() {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia*=false"));
    if (previousMessageHandler != nullptr) return;  // installed already: never chain to itself
    previousMessageHandler = qInstallMessageHandler(DropSoundBackEndWarnings);
}

void PlayWave(const SoundResource& sound) {
    if (sound.first == nullptr || sound.second == nullptr) return;
    Player().Play(sound.first->resource->fileName());
}
