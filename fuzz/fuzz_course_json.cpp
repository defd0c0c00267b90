// The course cache parser: any text is either refused or read into a course that writes back
// to JSON which reads into the same course.
#include <string>

#include "fuzz/FuzzInput.h"
#include "race/TrackUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const auto course = TrackUtils::JsonToEntity(text);
    if (!course) return 0;
    const std::string written = TrackUtils::EntityToJson(*course);
    const auto again = TrackUtils::JsonToEntity(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->_tracks == course->_tracks);
    FUZZ_CHECK(again->_weatherShow == course->_weatherShow);
    // NaN never equals itself; every other speed must come back as it was written.
    FUZZ_CHECK(again->_speed == course->_speed || course->_speed != course->_speed);
    FUZZ_CHECK(again->_carRotateSpeed == course->_carRotateSpeed ||
               course->_carRotateSpeed != course->_carRotateSpeed);
    return 0;
}
