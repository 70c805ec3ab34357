#pragma once
// Building a node map from RegisterDescription XML.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "genapi/Node.h"

namespace Korvantis::GenApi::detail {

class Loader {
public:
    Loader(NodeMapImpl& map, std::string_view text) : map_(map), text_(text) {}

    // Parses the text and fills the map; raises KORV_ERR_GENICAM_PROPERTY on any fault.
    void Run();

    int Line(const pugi::xml_node& n) const;
    NodeMapImpl& Map() const noexcept { return map_; }
    [[noreturn]] void Fail(const Node* n, const pugi::xml_node& at, const std::string& what) const;
    // Logs a warning about something the document bends but that can still be read.
    void Warn(const Node* n, const pugi::xml_node& at, const std::string& what) const;

    std::string Text(const pugi::xml_node& el) const;
    int64_t Int(const Node* self, const pugi::xml_node& el) const;
    double Float(const Node* self, const pugi::xml_node& el) const;
    bool YesNo(const Node* self, const pugi::xml_node& el) const;
    // Looks the named node up; a dependency is something self's value or access reads.
    Node* Ref(Node* self, const pugi::xml_node& el, bool dependency = true) const;
    Node* RefName(Node* self, const pugi::xml_node& at, std::string_view name, bool dependency) const;
    Node* RefInt(Node* self, const pugi::xml_node& el) const;
    Node* RefNumber(Node* self, const pugi::xml_node& el) const;
    IntOperand IntOp(Node* self, const pugi::xml_node& el) const;      // Min or pMin style
    FloatOperand FloatOp(Node* self, const pugi::xml_node& el) const;
    // An inline IntSwissKnife (e.g. in a register's address): a hidden node, loaded now.
    Node* Inline(Node* owner, const pugi::xml_node& el);

    // The StructReg element a StructEntry is loaded with.
    pugi::xml_node structReg;

private:
    std::string Where(const Node* n, const pugi::xml_node& at) const;
    void Collect(const pugi::xml_node& parent, int depth);
    void CollectNamedFormulas(const pugi::xml_node& reg);
    Node* Create(const pugi::xml_node& el, const std::string& name);
    void BuildGraph();

    NodeMapImpl& map_;
    std::string_view text_;
    std::vector<std::size_t> lineStarts_;
    struct Pending {
        Node* node;
        pugi::xml_node el;
        pugi::xml_node structReg;
    };
    std::vector<Pending> pending_;
    int hiddenCount_ = 0;
};

// The XML text of a ZIP archive's first .xml entry.
std::string Unzip(const void* data, std::size_t size);

}  // namespace Korvantis::GenApi::detail
