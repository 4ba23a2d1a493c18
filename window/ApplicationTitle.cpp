#include "ApplicationTitle.h"

#include <QCoreApplication>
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
    return QCoreApplication::instance()->property(TitleProperty).toString();
}
