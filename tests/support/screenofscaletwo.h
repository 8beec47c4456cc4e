/*
 * Adds a screen to the offscreen platform for the life of one object. The constructor reads the
 * platform's JSON configuration, appends a screen and writes the result back; the destructor
 * restores what was read at the start.
 */
#pragma once
// A desktop of two screens of scale 1 and 2 on the offscreen platform.
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

// While one lives, a screen of scale 2 (192 dpi, 800x800 device pixels)
// lies right of the offscreen platform's own.
class ScreenOfScaleTwo {
public:
    ScreenOfScaleTwo()
        : m_before(Configuration()(m_native))
    {
        QJsonObject config = m_before;
        QJsonArray screens = config["screens"].toArray();
        const QJsonObject first = screens.first().toObject();
        screens.append(QJsonObject {{"name", "scaled"},
                                    {"x", first["x"].toInt() + first["width"].toInt()},
                                    {"y", first["y"]},
                                    {"width", 800},
                                    {"height", 800},
                                    {"logicalDpi", 192}});
        config["screens"] = screens;
        SetConfiguration()(config, m_native);
    }
    ~ScreenOfScaleTwo() { SetConfiguration()(m_before, m_native); }
    ScreenOfScaleTwo(const ScreenOfScaleTwo&) = delete;
    ScreenOfScaleTwo& operator=(const ScreenOfScaleTwo&) = delete;

    // Relies on the appended screen being the last in Qt's list.
    static QScreen* Screen() { return QGuiApplication::screens().last(); }

private:
    using Get = QJsonObject (*)(QPlatformNativeInterface*);
    using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    Get Configuration() const { return reinterpret_cast<Get>(m_native->nativeResourceForIntegration("configuration")); }
    Set SetConfiguration() const
    {
        return reinterpret_cast<Set>(m_native->nativeResourceForIntegration("setConfiguration"));
    }

    // Must stay declared before m_before, whose initialiser already calls through this pointer.
    QPlatformNativeInterface* m_native = QGuiApplication::platformNativeInterface();
    QJsonObject m_before;
};
