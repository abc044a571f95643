#pragma once
// Every model the game ships, by the name content gives it (docs/models.md lists them).

#include "models/model.h"

#include <functional>
#include <string>
#include <vector>

namespace gs::models {

struct Entry {
    std::string name;
    std::function<Model()> build;
};

const std::vector<Entry>& catalogue();

Model robot(int robot);
Model car(int robot);
Model bus(int robot);
Model enemyCar();
Model soldier(bool bonus);
Model monster();
Model weapon(int number);
Model projectile(const std::string& name);
Model pickup(const std::string& name);
Model prop(const std::string& name);
// The prop names, in the order the catalogue lists them.
const std::vector<std::string>& propNames();
// The assembled helicopter ("helicopter") and its parts, each drawn about its pivot.
Model helicopter(const std::string& name);
const std::vector<std::string>& helicopterNames();

} // namespace gs::models
