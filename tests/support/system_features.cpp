/*
 * Looks a feature up in the system's list; an unlisted one counts as present.
 */
#include "support/system_features.h"

QString whyLacking(SystemFeature feature) {
  for (const LackedFeature &lacked : lackedFeatures())
    if (lacked.feature == feature) return QString::fromUtf8(lacked.why);
  return {};
}
