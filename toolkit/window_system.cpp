#include "toolkit/window_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>

#ifdef BISECTION_HAVE_XCB
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace {

constexpr char kPlatformInterface[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface";

// The platforms Qt tries, in order, each without its ":options". Without QT_QPA_PLATFORM, Qt
// picks from the session type with its build's default as the fallback. Empty when there is
// nothing to check, or when QT_QPA_PLATFORM names no platform (Qt then has none to try).
QStringList PlatformsToTry() {
    QString names = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (names.isEmpty()) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        const bool gnome =
            qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains("gnome", Qt::CaseInsensitive) ||
            qEnvironmentVariable("XDG_SESSION_DESKTOP").contains("gnome", Qt::CaseInsensitive);
        const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" && !gnome;
        names = wayland ? "wayland;xcb" : "xcb";
#else
        return {};  // the one platform of the system, which needs no check
#endif
    }
    QStringList platforms;
    for (const QString& entry : names.split(';', Qt::SkipEmptyParts)) {
        // As Qt splits it: empty parts skipped, so ":xcb" names xcb.
        const QStringList parts = entry.split(':', Qt::SkipEmptyParts);
        if (!parts.isEmpty()) platforms << parts.first().toLower();
    }
    return platforms;
}

bool OffersPlatform(const QJsonObject& metaData, const QString& platform) {
    if (!metaData.value("IID").toString().startsWith(kPlatformInterface)) return false;
    for (const QJsonValue& key : metaData.value("MetaData").toObject().value("Keys").toArray())
        if (key.toString().compare(platform, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Looks where Qt looks: QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" in each library path,
// and the plugins linked in. Reads each plugin's metadata without loading it.
bool HasPlugin(const QString& platform) {
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        if (OffersPlatform(plugin.metaData(), platform)) return true;
    QStringList folders = {qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")};
    for (const QString& path : QCoreApplication::libraryPaths()) folders << path + "/platforms";
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QDir dir(folder);
        // Plugins are named after their platform as a rule: those read first, and mostly alone.
        QStringList files = dir.entryList(QDir::Files);
        std::stable_partition(files.begin(), files.end(), [&](const QString& file) {
            return file.contains(platform, Qt::CaseInsensitive);
        });
        for (const QString& file : files) {
            if (OffersPlatform(QPluginLoader(dir.filePath(file)).metaData(), platform)) return true;
        }
    }
    return false;
}

#ifdef BISECTION_HAVE_XCB
// Connects to `display`: the connection when that worked, else nothing and `reason` the server's
// (perhaps empty), which libxcb would write to stderr and is caught here instead.
xcb_connection_t* Connect(const char* display, std::string& reason) {
    int reasons[2];
    const int savedStderr = dup(STDERR_FILENO);
    const bool catching = savedStderr >= 0 && pipe(reasons) == 0;
    if (catching) {
        fcntl(reasons[0], F_SETFL, O_NONBLOCK);
        dup2(reasons[1], STDERR_FILENO);
    }
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool refused = xcb_connection_has_error(connection) != 0;
    if (catching) {
        dup2(savedStderr, STDERR_FILENO);
        close(reasons[1]);
        char buffer[512];
        for (ssize_t n; (n = read(reasons[0], buffer, sizeof buffer)) > 0;)
            reason.append(buffer, n);
        close(reasons[0]);
    }
    if (savedStderr >= 0) close(savedStderr);
    if (!refused) return connection;
    xcb_disconnect(connection);
    reason = QString::fromLocal8Bit(reason).simplified().toStdString();
    return nullptr;
}
#endif

}  // namespace

WindowSystemCheck::WindowSystemCheck() {
    const QStringList platforms = PlatformsToTry();
    const QString setting = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platforms.isEmpty() && !setting.isEmpty()) {
        fault_ =
            "QT_QPA_PLATFORM \"" + setting.toStdString() + "\" names no window system platform";
        return;
    }
    for (const QString& platform : platforms) {
        const std::string fault = FaultOf(platform);
        if (fault.empty()) {
            fault_.clear();
            return;
        }
        fault_ += (fault_.empty() ? "" : "; ") + fault;
    }
}

WindowSystemCheck::~WindowSystemCheck() {
#ifdef BISECTION_HAVE_XCB
    if (connection_) xcb_disconnect(connection_);
#endif
}

std::string WindowSystemCheck::FaultOf(const QString& platform) {
    if (!HasPlugin(platform)) return "no window system platform \"" + platform.toStdString() + '"';
    return platform == "xcb" ? X11Fault() : std::string();
}

// Why Qt's X11 platform cannot start: its display refuses the connection.
std::string WindowSystemCheck::X11Fault() {
#ifdef BISECTION_HAVE_XCB
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return "cannot open display: DISPLAY is not set";
    std::string reason;
    connection_ = Connect(display.constData(), reason);
    if (!connection_) {
        const std::string fault = "cannot open display \"" + display.toStdString() + '"';
        return reason.empty() ? fault : fault + ": " + reason;
    }
#endif
    return {};
}
