// XML to nodes: creation, properties, reference resolution and the dependency graph.
#include "genapi/Loader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>

#include "base/Zip.h"
#include "genapi/NodeKinds.h"
#include "genapi/Text.h"
#include "korvantis/Logging.h"
#include "korvgenapi/NodeMapFactory.h"

namespace Korvantis::GenApi::detail {

namespace {

// Elements directly under the root are at depth 0, so 32 nested groups still load and the 33rd is
// the first that Collect refuses.
constexpr int kMaxGroupDepth = 32;
constexpr int kMaxChainDepth = 256;

bool IsElement(const pugi::xml_node& n) { return n.type() == pugi::node_element; }

// References that only limits, predicates or writes follow: a cycle through them is the
// ordinary pattern of coupled features (Height -> HeightMax -> OffsetY -> ... -> Height).
bool OffValuePath(std::string_view element) {
    // A dependency under one of these names still enters deps_, so changes and volatility follow
    // it, but it stays out of valueDeps_, which CheckValuePaths tests for cycles. Taking a name
    // off this list would refuse documents whose limits refer back to the limited feature.
    static constexpr std::string_view kNames[] = {"pMin", "pMax", "pInc", "pIsImplemented", "pIsAvailable",
                                                  "pIsLocked", "pSelected", "pValueCopy", "pInvalidator",
                                                  "pError", "pAlias", "pCastAlias", "pBlockPolling", "pFeature"};
    for (std::string_view n : kNames)
        if (element == n) return true;
    return false;
}

}  // namespace

// ---- loader helpers ----

int Loader::Line(const pugi::xml_node& n) const {
    const std::ptrdiff_t off = n.offset_debug();
    if (off < 0) return 0;
    return static_cast<int>(
        std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(off)) - lineStarts_.begin());
}

std::string Loader::Where(const Node* n, const pugi::xml_node& at) const {
    // The element's own line is the closest. Failing that, the line kept at the node's creation
    // serves, as for CheckValuePaths, which passes an empty element.
    const int line = at ? Line(at) : (n ? n->line_ : 0);
    std::string msg = n ? "Node '" + n->Name() + "'" : std::string("Description");
    if (line > 0) msg += " (line " + std::to_string(line) + ")";
    return msg;
}

void Loader::Fail(const Node* n, const pugi::xml_node& at, const std::string& what) const {
    RaiseMessage(KORV_ERR_GENICAM_PROPERTY, Where(n, at) + ": " + what);
}

void Loader::Warn(const Node* n, const pugi::xml_node& at, const std::string& what) const {
    if (Log::Passes(LOG_LEVEL_WARN)) Log::Write(LOG_LEVEL_WARN, Where(n, at) + ": " + what);
}

std::string Loader::Text(const pugi::xml_node& el) const { return std::string(Trim(el.child_value())); }

int64_t Loader::Int(const Node* self, const pugi::xml_node& el) const {
    const auto v = ParseInt(el.child_value());
    if (!v) Fail(self, el, std::string(el.name()) + ": '" + Text(el) + "' is not an integer");
    return *v;
}

double Loader::Float(const Node* self, const pugi::xml_node& el) const {
    const auto v = ParseFloat(el.child_value());
    if (!v) Fail(self, el, std::string(el.name()) + ": '" + Text(el) + "' is not a number");
    return *v;
}

bool Loader::YesNo(const Node* self, const pugi::xml_node& el, bool byDefault) const {
    static constexpr std::pair<std::string_view, bool> kNames[] = {{"Yes", true}, {"No", false}};
    // Choice writes only on a match, so byDefault, a local copy here, either receives the parsed
    // value or stays as passed.
    Choice(self, el, kNames, byDefault);
    return byDefault;
}

void Loader::Unknown(const Node* self, const pugi::xml_node& el, std::string_view value) const {
    Warn(self, el, std::string(el.name()) + " '" + std::string(value) + "' is unknown; the default applies");
}

Node* Loader::RefName(Node* self, const pugi::xml_node& at, std::string_view name, bool dependency) const {
    // Collect creates the named nodes before the first Load runs, so a reference may point forward
    // in the document.
    Node* t = map_.Find(Trim(name));
    if (!t)
        Fail(self, at, std::string(at.name()) + " refers to '" + std::string(Trim(name)) + "', which does not exist");
    if (dependency) {
        self->deps_.push_back(t);
        if (!OffValuePath(at.name())) self->valueDeps_.push_back(t);
    }
    return t;
}

Node* Loader::Ref(Node* self, const pugi::xml_node& el, bool dependency) const {
    return RefName(self, el, el.child_value(), dependency);
}

Node* Loader::RefInt(Node* self, const pugi::xml_node& el) const {
    Node* t = Ref(self, el);
    if (!t->IsInt()) Fail(self, el, std::string(el.name()) + " '" + t->Name() + "' is not an integer node");
    return t;
}

Node* Loader::RefNumber(Node* self, const pugi::xml_node& el) const {
    Node* t = Ref(self, el);
    if (!t->IsInt() && !t->IsFloat())
        Fail(self, el, std::string(el.name()) + " '" + t->Name() + "' is not a number node");
    return t;
}

Node* Loader::Inline(Node* owner, const pugi::xml_node& el) {
    // The name serves messages: with four formulas made so far, the next one of an owner Gain is
    // Gain#5. Add does not enter hidden nodes by name, so no reference in the document can find
    // it.
    std::unique_ptr<Node> node =
        std::make_unique<IntSwissKnifeNode>(&map_, owner->Name() + "#" + std::to_string(++hiddenCount_));
    Node* n = node.get();
    n->hidden_ = true;
    n->line_ = Line(el);
    map_.Add(node);  // hidden: never a name taken
    // Appending here is what gets the formula loaded, since Run's load loop tests the size anew at
    // each step. The push may move the elements of pending_, so no reference into it may be held
    // across this call.
    pending_.push_back({n, el, pugi::xml_node()});  // loaded and finished with the others
    // The edges are entered by hand, as no reference element names the formula; without them a
    // change of what it reads would not reach the owner.
    owner->deps_.push_back(n);
    owner->valueDeps_.push_back(n);
    return n;
}

// ---- common properties ----

void Node::Load(Loader& ld, const pugi::xml_node& el) {
    const std::string_view ns = el.attribute("NameSpace").value();
    nameSpace_ = ns == "Standard" ? Standard : Custom;
    // What the StructReg states for its entries comes first, so that the entry's own elements
    // override single values: Visibility Expert outside and Guru inside ends as Guru. List
    // properties such as pSelected gather from both.
    if (ld.structReg)
        for (const pugi::xml_node& c : ld.structReg.children())
            if (IsElement(c) && std::string_view(c.name()) != "StructEntry" && !Own(ld, c)) Common(ld, c);
    // Own has first claim on an element, so a node kind can take over a name that Common handles
    // too; what both decline is skipped.
    for (const pugi::xml_node& c : el.children())
        if (IsElement(c) && !Own(ld, c)) Common(ld, c);
}

bool Node::Own(Loader&, const pugi::xml_node&) { return false; }

bool Node::Common(Loader& ld, const pugi::xml_node& c) {
    const std::string_view n = c.name();
    const std::string_view t = Trim(c.child_value());
    if (n == "ToolTip") {
        toolTip_.assign(t);
    } else if (n == "Description") {
        description_.assign(t);
    } else if (n == "DisplayName") {
        displayName_.assign(t);
    } else if (n == "Visibility") {
        static constexpr std::pair<std::string_view, EVisibility> kNames[] = {
            {"Beginner", Beginner}, {"Expert", Expert}, {"Guru", Guru}, {"Invisible", Invisible}};
        ld.Choice(this, c, kNames, visibility_);
    } else if (n == "pIsImplemented") {
        pIsImplemented_ = ld.RefInt(this, c);
    } else if (n == "pIsAvailable") {
        pIsAvailable_ = ld.RefInt(this, c);
    } else if (n == "pIsLocked") {
        // Taken with Ref instead of RefInt so that a float node passes with a warning; Predicate
        // then compares its value with 0.0.
        pIsLocked_ = ld.Ref(this, c);
        if (!pIsLocked_->IsInt()) {
            if (!pIsLocked_->IsFloat())
                ld.Fail(this, c, "pIsLocked '" + pIsLocked_->Name() + "' is not an integer node");
            ld.Warn(this, c, "pIsLocked '" + pIsLocked_->Name() + "' is a float node; non-zero locks");
        }
    } else if (n == "ImposedAccessMode") {
        static constexpr std::pair<std::string_view, EAccessMode> kNames[] = {
            {"RO", RO}, {"WO", WO}, {"RW", RW}, {"NA", NA}, {"NI", NI}};
        ld.Choice(this, c, kNames, imposedXml_);
    } else if (n == "pInvalidator") {
        // Not a dependency, since this node does not read the invalidator. LinkReferences adds the
        // edge from the invalidator to this node.
        invalidators_.push_back(ld.Ref(this, c, false));
    } else if (n == "pSelected") {
        // The edge runs the other way here: a change of this selector invalidates the selected
        // node.
        selected_.push_back(ld.Ref(this, c, false));
    } else if (n == "pAlias" || n == "pCastAlias" || n == "pError" || n == "pBlockPolling") {
        // The target is looked up only so that a missing name is refused; the result is not kept.
        ld.Ref(this, c, false);
    } else if (n == "PollingTime") {
        pollingTime_ = ld.Int(this, c);
    } else if (n == "Streamable") {
        streamable_ = ld.YesNo(this, c, false);
    } else if (n == "Representation") {
        static constexpr std::pair<std::string_view, ERepresentation> kNames[] = {
            {"Linear", Linear},         {"Logarithmic", Logarithmic}, {"Boolean", Boolean},
            {"PureNumber", PureNumber}, {"HexNumber", HexNumber},     {"IPV4Address", IPV4Address},
            {"MACAddress", MACAddress}};
        ld.Choice(this, c, kNames, representation_);
    } else if (n == "Unit") {
        unit_.assign(t);
    } else if (n == "DisplayNotation") {
        static constexpr std::pair<std::string_view, EDisplayNotation> kNames[] = {
            {"Automatic", fnAutomatic}, {"Fixed", fnFixed}, {"Scientific", fnScientific}};
        ld.Choice(this, c, kNames, notation_);
    } else if (n == "DisplayPrecision") {
        precision_ = ld.Int(this, c);
        if (precision_ < 0 || precision_ > 30) ld.Fail(this, c, "DisplayPrecision outside 0..30");
    } else {
        return false;  // elements the engine does not know are skipped
    }
    return true;
}

// ---- creation ----

Node* Loader::Create(const pugi::xml_node& el, std::string name) {
    const std::string_view type = el.name();
    std::unique_ptr<Node> node;
    NodeMapImpl* m = &map_;
    if (type == "Category") node = std::make_unique<CategoryNode>(m, std::move(name));
    else if (type == "Integer") node = std::make_unique<IntegerNode>(m, std::move(name));
    else if (type == "IntReg") node = std::make_unique<IntRegNode>(m, std::move(name));
    else if (type == "MaskedIntReg") {
        auto r = std::make_unique<IntRegNode>(m, std::move(name));
        r->masked_ = true;
        node = std::move(r);
    } else if (type == "StructEntry") {
        auto r = std::make_unique<IntRegNode>(m, std::move(name));
        r->masked_ = true;
        node = std::move(r);
    } else if (type == "Float") node = std::make_unique<FloatNode>(m, std::move(name));
    else if (type == "FloatReg") node = std::make_unique<FloatRegNode>(m, std::move(name));
    else if (type == "Converter") node = std::make_unique<ConverterNode>(m, std::move(name));
    else if (type == "IntConverter") node = std::make_unique<IntConverterNode>(m, std::move(name));
    else if (type == "SwissKnife") node = std::make_unique<SwissKnifeNode>(m, std::move(name));
    else if (type == "IntSwissKnife") node = std::make_unique<IntSwissKnifeNode>(m, std::move(name));
    else if (type == "Boolean") node = std::make_unique<BooleanNode>(m, std::move(name));
    else if (type == "Command") node = std::make_unique<CommandNode>(m, std::move(name));
    else if (type == "Enumeration") node = std::make_unique<EnumerationNode>(m, std::move(name));
    else if (type == "EnumEntry") node = std::make_unique<EnumEntryNode>(m, std::move(name));
    else if (type == "String") node = std::make_unique<StringNode>(m, std::move(name));
    else if (type == "StringReg") node = std::make_unique<StringRegNode>(m, std::move(name));
    else if (type == "Register") node = std::make_unique<RegisterNode>(m, std::move(name));
    else if (type == "Port") {
        auto p = std::make_unique<PortNode>(m, std::move(name));
        map_.ports_.push_back(p.get());
        node = std::move(p);
    } else return nullptr;
    Node* n = node.get();
    // Element types unknown here have already left with null, named or not. The known ones need a
    // name, and this is also where an EnumEntry without one ends.
    if (n->Name().empty()) Fail(nullptr, el, std::string(type) + " has no Name");
    n->line_ = Line(el);
    // Add moves the pointer only on success, so after a duplicate name n is still owned by node
    // and Fail can read it.
    if (!map_.Add(node)) Fail(n, el, "a node of this name exists already");
    return n;
}

// A formula with a name inside a register (its address) is a node like any other.
void Loader::CollectNamedFormulas(const pugi::xml_node& reg) {
    for (const pugi::xml_node& k : reg.children("IntSwissKnife"))
        if (!std::string_view(k.attribute("Name").value()).empty())
            pending_.push_back({Create(k, k.attribute("Name").value()), k, pugi::xml_node()});
}

// Creates the nodes and queues them with their elements in pending_, but resolves no reference
// yet. Groups leave no node; their content is taken as if it stood outside them.
void Loader::Collect(const pugi::xml_node& parent, int depth) {
    if (depth > kMaxGroupDepth) Fail(nullptr, parent, "groups nested too deeply");
    for (const pugi::xml_node& el : parent.children()) {
        if (!IsElement(el)) continue;
        const std::string_view type = el.name();
        if (type == "Group") {
            Collect(el, depth + 1);
        } else if (type == "EnumEntry" || type == "StructEntry") {
            continue;  // out of place: entries belong to an Enumeration or a StructReg
        } else if (type == "StructReg") {
            CollectNamedFormulas(el);
            for (const pugi::xml_node& e : el.children("StructEntry")) {
                Node* n = Create(e, e.attribute("Name").value());
                // The enclosing StructReg travels with the entry, because Load needs it for the
                // shared properties; it becomes no node itself.
                pending_.push_back({n, e, el});
            }
        } else if (Node* n = Create(el, el.attribute("Name").value())) {
            pending_.push_back({n, el, pugi::xml_node()});
            if (n->AsRegister()) CollectNamedFormulas(el);
            if (n->GetInterfaceType() == intfIEnumeration) {
                auto* en = static_cast<EnumerationNode*>(n);
                // An entry's node is EnumEntry_<enumeration>_<name>; documents that write
                // that whole name already keep it.
                const std::string prefix = "EnumEntry_" + n->Name() + "_";
                for (const pugi::xml_node& e : el.children("EnumEntry")) {
                    std::string entryName = e.attribute("Name").value();
                    // In an enumeration Mode, the entry Fast becomes EnumEntry_Mode_Fast, so that
                    // equal entry names in two enumerations do not collide. An empty name gets no
                    // prefix and therefore fails in Create.
                    if (!entryName.empty() && entryName.compare(0, prefix.size(), prefix) != 0)
                        entryName.insert(0, prefix);
                    auto* entry = static_cast<EnumEntryNode*>(Create(e, entryName));
                    entry->enum_ = en;
                    en->entries_.push_back(entry);
                    // The entry enters deps_ but not valueDeps_: its changes and volatility reach
                    // the enumeration, while the value path check leaves this edge aside.
                    en->deps_.push_back(entry);
                    pending_.push_back({entry, e, pugi::xml_node()});
                }
            }
        }
    }
}

// ---- graph ----

// Direct links from each node's references: its parents and what a change of it
// invalidates. Counted first, so that each list is allocated once.
void Loader::LinkReferences() {
    auto& nodes = map_.nodes_;
    std::vector<uint32_t> parents(nodes.size()), dependents(nodes.size());
    for (auto& up : nodes) {
        Node* n = up.get();
        for (Node* d : n->deps_) ++parents[d->stamp_], ++dependents[d->stamp_];
        for (Node* f : n->links_) ++parents[f->stamp_];
        for (Node* inv : n->invalidators_) ++dependents[inv->stamp_];
        dependents[n->stamp_] += uint32_t(n->selected_.size());
    }
    for (auto& up : nodes) {
        up->parents_.reserve(parents[up->stamp_]);
        up->dependents_.reserve(dependents[up->stamp_]);
    }
    for (auto& up : nodes) {
        Node* n = up.get();
        for (Node* d : n->deps_) {
            d->parents_.push_back(n);
            d->dependents_.push_back(n);
        }
        // A link makes a parent but no dependent, so a change does not travel along it.
        for (Node* f : n->links_) f->parents_.push_back(n);
        // A change of the invalidator reaches this node like that of a dependency. The entry in
        // targets_ makes Changed also drop what this node's value is read from.
        for (Node* inv : n->invalidators_) {
            inv->dependents_.push_back(n);
            inv->targets_.push_back(n);
        }
        for (Node* s : n->selected_) {
            n->dependents_.push_back(s);
            n->targets_.push_back(s);
        }
    }
}

// Registers sharing bytes of one port invalidate each other.
void Loader::LinkOverlappingRegisters() {
    auto& nodes = map_.nodes_;
    struct Place {
        PortNode* port;
        int64_t address, length;
        Node* node;
    };
    std::vector<Place> places;
    for (auto& up : nodes)
        if (RegisterBase* r = up->AsRegister()) {
            int64_t a, l;
            if (r->FixedPlace(a, l)) places.push_back({r->port_, a, l, r});
        }
    // Sorting by port and address lets the scan below stop early. std::less gives pointers to
    // unrelated objects a total order, which the plain operator does not promise.
    std::sort(places.begin(), places.end(), [](const Place& x, const Place& y) {
        return x.port != y.port ? std::less<PortNode*>()(x.port, y.port) : x.address < y.address;
    });
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A register at 0x100 of length 8 ends before 0x108: one at 0x104 is linked, one at 0x108
        // stops the scan, as the later ones on that port start no lower. The sum is unsigned
        // because a signed one could overflow.
        const uint64_t end = static_cast<uint64_t>(places[i].address) + static_cast<uint64_t>(places[i].length);
        for (std::size_t j = i + 1; j < places.size() && places[j].port == places[i].port &&
                                    static_cast<uint64_t>(places[j].address) < end;
             ++j) {
            places[i].node->dependents_.push_back(places[j].node);
            places[j].node->dependents_.push_back(places[i].node);
        }
    }

}

// Cycles and depth of what reading a value follows, iteratively (documents may be deep).
void Loader::CheckValuePaths() {
    auto& nodes = map_.nodes_;
    std::vector<uint8_t> state(nodes.size(), 0);  // 1 on the path, 2 done
    std::vector<int> depth(nodes.size(), 0);
    std::vector<std::pair<Node*, std::size_t>> stack;
    for (auto& up : nodes) {
        Node* root = up.get();
        if (state[root->stamp_] == 2) continue;
        stack.assign(1, {root, 0});
        state[root->stamp_] = 1;
        while (!stack.empty()) {
            // Both names refer into the last frame, and emplace_back may move the frames, so a
            // push is followed by continue and the names are bound anew.
            auto& [n, i] = stack.back();
            if (i < n->valueDeps_.size()) {
                Node* d = n->valueDeps_[i++];
                uint8_t& s = state[d->stamp_];
                // A node still on the path closes a cycle. With A, B and C on the stack and C
                // reading B, the message shows B -> C -> B; what leads up to the cycle is left
                // out.
                if (s == 1) {
                    std::string path;
                    bool on = false;
                    for (const auto& fr : stack) {
                        if (fr.first == d) on = true;
                        if (on) path += fr.first->Name() + " -> ";
                    }
                    Fail(d, pugi::xml_node(), "reference cycle " + path + d->Name());
                }
                if (s == 0) {
                    s = 1;
                    stack.emplace_back(d, 0);
                }
                continue;
            }
            // The dependencies are done by now, so their depth and writeAround_ are final. A node
            // that reads nothing has depth 1; a chain of 256 nodes passes and one of 257 fails.
            int dmax = 0;
            for (Node* d : n->valueDeps_) {
                dmax = std::max(dmax, depth[d->stamp_]);
                n->writeAround_ = n->writeAround_ || d->writeAround_;
            }
            // ValueCacheValid recurses along these same links, so the limit also bounds its use of
            // the stack.
            if (dmax + 1 > kMaxChainDepth) Fail(n, pugi::xml_node(), "references nested too deeply");
            depth[n->stamp_] = dmax + 1;
            state[n->stamp_] = 2;
            stack.pop_back();
        }
    }
}

// A node reading (value, limits or access) a volatile node, directly or not, is volatile
// itself; limits and predicates may form cycles, so this walks the readers breadth-first.
void Loader::MarkVolatileReaders() {
    auto& nodes = map_.nodes_;
    // The readers of each node, in one array: those of node i from first[i] to first[i + 1].
    std::vector<uint32_t> first(nodes.size() + 1, 0);
    // Counting one slot further on lets the running sum yield the starts: with 2, 0 and 1 readers
    // for nodes 0 to 2, first becomes 0, 2, 2, 3, and the reader of node 2 sits at index 2.
    for (auto& up : nodes)
        for (Node* d : up->deps_) ++first[d->stamp_ + 1];
    for (std::size_t i = 0; i < nodes.size(); ++i) first[i + 1] += first[i];
    std::vector<Node*> readers(first.back());
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (auto& up : nodes)
        for (Node* d : up->deps_) readers[fill[d->stamp_]++] = up.get();
    std::vector<Node*> work;
    for (auto& up : nodes)
        if (up->Volatile()) work.push_back(up.get());
    for (std::size_t i = 0; i < work.size(); ++i)
        for (uint32_t k = first[work[i]->stamp_]; k < first[work[i]->stamp_ + 1]; ++k)
            if (Node* r = readers[k]; !r->volatileDeps_) {
                // Setting the flag before queuing admits a reader once, which ends the walk on
                // cycles.
                r->volatileDeps_ = true;
                work.push_back(r);
            }
}

// Features: everything reachable from the category Root.
void Loader::MarkFeatures() {
    if (Node* r = map_.Find("Root"); r && r->GetInterfaceType() == intfICategory) {
        auto* root = static_cast<CategoryNode*>(r);
        std::vector<CategoryNode*> cats{root};
        root->isFeature_ = true;
        for (std::size_t i = 0; i < cats.size(); ++i)
            for (Node* f : cats[i]->features_) {
                // The mark doubles as a visited flag: a category that contains itself through
                // others, or a feature listed in two categories, is handled once.
                if (f->isFeature_) continue;
                f->isFeature_ = true;
                if (f->GetInterfaceType() == intfICategory) cats.push_back(static_cast<CategoryNode*>(f));
            }
    }
}

// The graph of the loaded nodes. The steps index nodes by stamp_, reset at the end.
void Loader::BuildGraph() {
    auto& nodes = map_.nodes_;
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->stamp_ = i;
    LinkReferences();
    LinkOverlappingRegisters();
    for (auto& up : nodes) {
        auto& v = up->dependents_;
        // A node can refer to another several times, or overlap a register it also depends on; one
        // entry is enough for the walks. The order afterwards is by address, not that of the
        // document.
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        auto& p = up->parents_;
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
    }
    CheckValuePaths();
    MarkVolatileReaders();
    // Queue compares stamp_ with the epoch_ of the current change, so a leftover index could pass
    // for an epoch already handled and suppress callbacks.
    for (auto& up : nodes) up->stamp_ = 0;
    map_.closureBudget_ = NodeMapImpl::kKeptDependentsPerNode * nodes.size();
    for (auto& up : nodes)
        if (up->pollingTime_ > 0) map_.polled_.push_back(up.get());
    MarkFeatures();
}

void Loader::Run() {
    lineStarts_.push_back(0);
    for (std::size_t at = text_.find('\n'); at != std::string_view::npos; at = text_.find('\n', at + 1))
        lineStarts_.push_back(at + 1);

    // pending_ and structReg hold handles into this document, so it must live until the last Load
    // is done.
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(r.offset)) -
                          lineStarts_.begin();
        RaiseMessage(KORV_ERR_GENICAM_PROPERTY, "Description (line " + std::to_string(line) +
                                                  "): malformed XML: " + r.description());
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "RegisterDescription")
        Fail(nullptr, root, "the document is no RegisterDescription");
    // A missing attribute is accepted; only one that is present and not 1 is refused.
    if (auto major = root.attribute("SchemaMajorVersion"); major && Trim(major.value()) != "1")
        Fail(nullptr, root, "schema version " + std::string(major.value()) + " is not supported");

    // Room for the nodes at once: descriptions spend 150 to 300 bytes on each.
    const std::size_t expected = text_.size() / 128 + 16;
    map_.nodes_.reserve(expected);
    map_.order_.reserve(expected);
    map_.byName_.reserve(expected);
    pending_.reserve(expected);
    // Creating, loading and finishing are separate passes: Load looks up nodes that Collect made,
    // and Finish runs once the nodes have their properties.
    Collect(root, 0);
    for (std::size_t i = 0; i < pending_.size(); ++i) {  // loading may add inline formulas
        // A copy, fetched by index: Inline may append to pending_ during Load and move its
        // elements, which would break a reference or an iterator.
        const Pending p = pending_[i];
        structReg = p.structReg;
        p.node->Load(*this, p.el);
        structReg = pugi::xml_node();
    }
    // Entries first: their enumerations index them by symbolic name.
    for (const Pending& p : pending_)
        if (p.node->GetInterfaceType() == intfIEnumEntry) p.node->Finish(*this);
    for (const Pending& p : pending_)
        if (p.node->GetInterfaceType() != intfIEnumEntry) p.node->Finish(*this);
    BuildGraph();
}

}  // namespace Korvantis::GenApi::detail

// ---- factory ----

namespace Korvantis::GenApi {

namespace {

// The unique_ptr releases the map if loading fails, so a caller gets a complete map or an
// exception. Only exhausted memory is translated here; other errors pass as raised.
std::unique_ptr<INodeMap> Build(std::string_view xml, const GenICam::gcstring& deviceName) {
    try {
        auto map = std::make_unique<detail::NodeMapImpl>(deviceName.str());
        detail::Loader(*map, xml).Run();
        return map;
    } catch (const std::bad_alloc&) {
        detail::RaiseMessage(KORV_ERR_GENICAM_BAD_ALLOCATION, "Description: out of memory while loading");
    }
}

bool IsZip(const void* data, std::size_t size) {
    // These bytes open the first file header of a ZIP archive. The size is tested first so that
    // memcmp stays inside shorter input.
    return size >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0;
}

}  // namespace

std::unique_ptr<INodeMap> CNodeMapFactory::FromXml(std::string_view Xml, const GenICam::gcstring& DeviceName) {
    KORV_GENAPI_OP("CNodeMapFactory::FromXml");
    if (IsZip(Xml.data(), Xml.size())) return FromZip(Xml.data(), Xml.size(), DeviceName);
    return Build(Xml, DeviceName);
}

std::unique_ptr<INodeMap> CNodeMapFactory::FromZip(const void* pData, std::size_t Size,
                                                   const GenICam::gcstring& DeviceName) {
    KORV_GENAPI_OP("CNodeMapFactory::FromZip");
    // The loader works on a view of this string, so it must outlive the call of Build.
    std::string xml;
    try {
        xml = UnzipXml(pData, Size);
    } catch (const Exception& e) {
        detail::RaiseMessage(KORV_ERR_GENICAM_RUNTIME, e.GetErrorMessage());
    }
    return Build(xml, DeviceName);
}

std::unique_ptr<INodeMap> CNodeMapFactory::FromFile(const std::string& Path, const GenICam::gcstring& DeviceName) {
    KORV_GENAPI_OP("CNodeMapFactory::FromFile");
    // Binary mode keeps newline translation from altering the bytes of an archive.
    std::ifstream f(Path, std::ios::binary);
    if (!f) detail::RaiseMessage(KORV_ERR_GENICAM_RUNTIME, "Cannot read the description file '" + Path + "'");
    const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return FromXml(data, DeviceName);
}

}  // namespace Korvantis::GenApi
