#pragma once
#include <vector>

namespace Korvantis::GenApi {

struct INode;
struct IValue;

// Lists the node map hands out; the pointers stay the node map's.
using node_vector = std::vector<INode*>;
using value_vector = std::vector<IValue*>;

}  // namespace Korvantis::GenApi
