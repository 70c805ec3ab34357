#pragma once
// Building a node map from RegisterDescription XML.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "genapi/NodeBase.h"
#include "genapi/Text.h"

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
    // An optional Yes/No property; an empty or unknown value keeps the default, with a warning.
    bool YesNo(const Node* self, const pugi::xml_node& el, bool byDefault) const;
    // An optional property naming one of a few values: an empty or unknown one leaves value
    // at its default, with a warning (documents write empty properties).
    template <class T, std::size_t N>
    void Choice(const Node* self, const pugi::xml_node& el, const std::pair<std::string_view, T> (&names)[N],
                T& value) const {
        const std::string_view t = Trim(el.child_value());
        for (const auto& [name, v] : names)
            if (t == name) {
                value = v;
                return;
            }
        Unknown(self, el, t);
    }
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
    void Unknown(const Node* self, const pugi::xml_node& el, std::string_view value) const;
    std::string Where(const Node* n, const pugi::xml_node& at) const;
    void Collect(const pugi::xml_node& parent, int depth);
    void CollectNamedFormulas(const pugi::xml_node& reg);
    Node* Create(const pugi::xml_node& el, std::string name);
    void BuildGraph();
    void LinkReferences();
    void LinkOverlappingRegisters();
    void CheckValuePaths();
    void MarkVolatileReaders();
    void MarkFeatures();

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

}  // namespace Korvantis::GenApi::detail
