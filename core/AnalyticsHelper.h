#pragma once
#include <string_view>

// The analytics sink. Features name their events with fixed texts; this build sends nothing.
class AnalyticsHelper {
public:
    static void AddAnalyticsTrackEvent(std::string_view name);
    static void AddAnalyticsTrackEvent(std::string_view name, std::string_view parameterName,
                                       std::string_view parameterValue);
    static void AnalyticsSeeRewardedAdNumber();
};
