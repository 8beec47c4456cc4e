/*
 * Builds a fresh project's channel set-up, alike for all channels, with scale labels evenly spaced
 * from Min to Max; station, selections and minimums keep their zeros.
 */
#include "monitor/graphhost.h"

GraphSetup GraphSetup::Defaults(const QString& noneText)
{
    GraphSetup setup;
    setup.item.fill(noneText);
    setup.maxText.fill(QStringLiteral("10.00"));
    setup.minText.fill(QStringLiteral("0.00"));
    for (auto& labels : setup.scaleLabel)
        labels = {QStringLiteral("0.00"), QStringLiteral("2.50"), QStringLiteral("5.00"), QStringLiteral("7.50"),
                  QStringLiteral("10.00")};
    setup.scale.fill(100.0);
    return setup;
}
