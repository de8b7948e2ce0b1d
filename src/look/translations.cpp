/*
 * Loads Qt's own Chinese catalogue and installs it only when the load succeeds.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zembrac {

void installQtChineseTranslation()
{
    // The application owns the translator, so an installed one lives as long as it does.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace zembrac
