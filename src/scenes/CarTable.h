#pragma once
// The garage's car list from assets/data/cars.json: names, template paths, prices, ratings.
#include <string>
#include <vector>

namespace skid {

struct CarEntry {
    std::string name;
    std::string templatePath;  // resource path of the car's object template
    int price = 0;             // in the car's currency (gems for the gem cars, else coins)
    float speed = 0, handling = 0, drift = 0;  // ratings, fractions of 1
};

// At most 20 cars: every per-car saved record has 20 entries.
std::vector<CarEntry> loadCarTable();

}  // namespace skid
