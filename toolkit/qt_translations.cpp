#include "toolkit/qt_translations.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <QByteArray>
#include <QStringList>
#include <QTimer>

namespace {

// The catalogue fetched, which its translator reads in place for as long as it lives.
QByteArray fetchedCatalogue;

// The file names Qt's own lookup would try for the system locale's UI languages, each language
// from its whole name to its bare language: "de-DE" gives qtbase_de_DE.qm, then qtbase_de.qm.
QString CandidateNames() {
    QStringList names;
    for (QString language : QLocale::system().uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (; !language.isEmpty(); language = language.section(QLatin1Char('_'), 0, -2))
            names << QStringLiteral("qtbase_") + language + QStringLiteral(".qm");
    }
    names.removeDuplicates();
    return names.join(QLatin1Char('\n'));
}

// The page fetches the first of `names` that its server has, from the folder translations/
// beside the program, and hands it to the program; with none there, nothing happens.
// (Written without arrow functions, which the macro's tokens would split.)
EM_JS(void, FetchFirstCatalogue, (const char* names), {
    var candidates = UTF8ToString(names).split("\n");
    function tryFrom(index) {
        if (index >= candidates.length) return;
        fetch("translations/" + candidates[index])
            .then(function(response) {
                if (!response.ok) throw response.status;
                return response.arrayBuffer();
            })
            .then(
                function(buffer) {
                    var bytes = new Uint8Array(buffer);
                    var at = Module._BisectionCatalogueBuffer(bytes.length);
                    HEAPU8.set(bytes, at);  // after the call, which may have grown the memory
                    Module._BisectionCatalogueArrived();
                },
                function() { tryFrom(index + 1); });
    }
    tryFrom(0);
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* BisectionCatalogueBuffer(int size) {
    fetchedCatalogue.resize(size);
    return fetchedCatalogue.data();
}

// Called from the page, outside Qt's event handling: the catalogue is installed from the loop.
extern "C" EMSCRIPTEN_KEEPALIVE void BisectionCatalogueArrived() {
    QTimer::singleShot(0, qApp, [] {
        auto* translator = new QTranslator(qApp);
        if (translator->load(reinterpret_cast<const uchar*>(fetchedCatalogue.constData()),
                             static_cast<int>(fetchedCatalogue.size()))) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    });
}

void InstallQtTranslations(QObject&) {
    QGuiApplication::setLayoutDirection(QGuiApplication::layoutDirection());
    FetchFirstCatalogue(CandidateNames().toUtf8().constData());
}

#else

void InstallQtTranslations(QObject& application) {
    // Pinned before the catalogue arrives, which would otherwise set it from its own entry.
    QGuiApplication::setLayoutDirection(QGuiApplication::layoutDirection());
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

#endif
