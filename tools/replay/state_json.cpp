#include "state_json.h"

#include <cmath>
#include <cstdio>

#include "model/cp437.h"
#include "model/number_format.h"

namespace {

std::string jsonString(const Bytes& cp437) {
    std::string out = "\"";
    for (unsigned char c : cp437ToUtf8(cp437)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

class ObjectWriter {
public:
    void raw(const char* name, const std::string& jsonValue) {
        out_ += first_ ? "{\n" : ",\n";
        first_ = false;
        out_ += "  \"";
        out_ += name;
        out_ += "\": " + jsonValue;
    }
    void field(const char* name, float value) { raw(name, jsonNumberText(value)); }
    void field(const char* name, const Bytes& text) { raw(name, jsonString(text)); }

    std::string finish() { return (first_ ? "{" : out_ + "\n") + "}\n"; }

private:
    std::string out_;
    bool first_ = true;
};

}  // namespace

std::string stateJson(const ProjectRecord& r, int tones) {
    ObjectWriter w;
#define FIELD(name) w.field(#name, r.name)
    FIELD(projectName);
    FIELD(address);
    FIELD(architect);
    FIELD(date);
    FIELD(fileKey);

    FIELD(buildingUse);
    FIELD(population);
    FIELD(bedrooms);
    FIELD(dwellings);
    FIELD(floorArea);
    FIELD(hotelRooms);
    FIELD(servedPercentRef);
    FIELD(waitTimeRef);
    FIELD(stopsAbove);
    FIELD(travel);
    FIELD(expressTravel);

    FIELD(basementStops);
    FIELD(basementPopulation);
    FIELD(parkingSpaces);
    FIELD(basementArea);
    FIELD(basementTravel);
    FIELD(basementTime);

    FIELD(liftSystem);
    FIELD(speedIdx);
    FIELD(nominalSpeed);
    FIELD(controlMode);
    FIELD(capacity);
    FIELD(doorOpenRow);
    FIELD(doorCloseRow);
    FIELD(doorWidthIdx);
    FIELD(liftCountRequested);

    std::string speeds = "[";
    for (std::size_t i = 0; i < r.speedChoices.size(); ++i)
        speeds += (i ? ", " : "") + jsonNumberText(r.speedChoices[i]);
    w.raw("speedChoices", speeds + "]");

    FIELD(buildingUseText);
    FIELD(controlModeText);
    FIELD(liftSystemText);
    FIELD(doorTypeText1);
    FIELD(doorTypeText2);
    FIELD(doorWidthText);
    FIELD(noteControl1);
    FIELD(noteControl2);
    FIELD(noteSpeed);

    FIELD(stopsUp);
    FIELD(stopsDown);
    FIELD(probableStops);
    FIELD(travelPerStop);
    FIELD(maxSpeed);
    FIELD(accelTime);
    FIELD(loadFactor);
    FIELD(loadingTime);
    FIELD(cycleTime);
    FIELD(liftsByWait);
    FIELD(liftsByCapacity);
    FIELD(liftsNeeded);
    FIELD(interval);
    FIELD(waitTime);
    FIELD(servedPercent);

    FIELD(calcNumber);
    FIELD(creditsShown);
#undef FIELD
    w.raw("tones", std::to_string(tones));
    return w.finish();
}
