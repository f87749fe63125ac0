#include "screens/chart_scale.h"

#include <cmath>
#include <initializer_list>

double roundScale(double value) {
    if (!(value > 0)) return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (step * decade >= value) return step * decade;
    return 10 * decade;
}
