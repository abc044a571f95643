#pragma once
// Gives a motorbike mesh the chosen robot's look: when created, the MeshRenderer of BikeMesh
// takes the material of entry "CurrentItemInPlay" (default 0) of BikeMaterials. An index
// outside the list leaves the mesh as it is and says so in the log.

#include "platform/behaviour.h"

#include <string>
#include <vector>

namespace gs {

struct BikeTexture : Behaviour {
    std::vector<std::string> BikeMaterials; // material names, one per robot index
    Ref<GameObject> BikeMesh;

    void Awake();

    static void describe(Describe<BikeTexture>& d);

private:
    static void checkContent(const BikeTexture& c, std::vector<ContentProblem>& out);
};

} // namespace gs
