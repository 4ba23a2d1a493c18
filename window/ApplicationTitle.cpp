/*
 * Keeps the title as a dynamic property of the application object, so the setter and the getter
 * need that object to exist first.
 */
#include "window/ApplicationTitle.h"

#include <QGuiApplication>
#include <QIcon>
#include <QVariant>

namespace {

constexpr const char* TitleProperty = "mirvaltoTitle";

} // namespace

void SetApplicationTitle(const QString& title)
{
    QCoreApplication::instance()->setProperty(TitleProperty, title);
}

QString ApplicationTitle()
{
    // Before a title is set the property is an invalid QVariant, which reads as an empty string.
    return QCoreApplication::instance()->property(TitleProperty).toString();
}

void SetUpApplicationIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral("mirvalto"));
    QGuiApplication::setDesktopFileName(QStringLiteral("mirvalto"));
    // From the program's own resources: an uninstalled build shows it too.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/mirvalto/mirvalto.svg")));
    SetApplicationTitle(QStringLiteral("Mirvalto"));
}
