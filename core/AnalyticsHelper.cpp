/*
 * Gives each analytics call an empty body, so its arguments are dropped unread.
 */
#include "core/AnalyticsHelper.h"

void AnalyticsHelper::AddAnalyticsTrackEvent(std::string_view) {}
void AnalyticsHelper::AddAnalyticsTrackEvent(std::string_view, std::string_view, std::string_view) {
}
void AnalyticsHelper::AnalyticsSeeRewardedAdNumber() {}
