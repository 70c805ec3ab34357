#pragma once
// Register spaces behind the simulated devices' and the transport layer's node maps.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvgenapi/IPort.h"

namespace Korvantis::detail {

// Where each register of a node map lives, read once from the node map's GenICam XML. A
// feature's register is "<Feature>Reg" (strings and raw registers are the feature node
// itself); selected registers repeat every `stride` bytes for each value of their selector.
class RegisterLayout {
public:
    enum Kind : uint8_t { Int, Float, String, Raw };
    struct Reg {
        uint64_t address = 0;
        uint32_t length = 0;
        uint32_t stride = 0;   // 0: not selected
        uint32_t count = 1;    // selector values covered
        Kind kind = Int;
        bool isSigned = false;
        bool writable = false;
        bool command = false;  // the register behind a Command node (self-clearing)
        std::string name;
    };

    // Parses the XML; `defaultsXml` (a RegisterDefaults document) gives power-up values.
    static std::shared_ptr<const RegisterLayout> Parse(std::string_view xml, std::string_view defaultsXml);

    const Reg* Find(std::string_view name) const;
    const Reg& Get(std::string_view name) const;  // KORV_ERR_ERROR when absent
    const Reg* At(uint64_t address) const;        // the register covering that address
    uint64_t End() const noexcept { return end_; }
    const std::vector<Reg>& Registers() const noexcept { return regs_; }

    struct Default {
        const Reg* reg;
        Kind kind;
        std::string value;
    };
    const std::vector<Default>& Defaults() const noexcept { return defaults_; }

private:
    std::vector<Reg> regs_;  // sorted by address
    std::unordered_map<std::string, std::size_t> byName_;
    std::vector<Default> defaults_;
    uint64_t end_ = 0;
};

// Bytes of a register space with typed access by register name. IPort::Read/Write take the
// space's lock and run the hooks; the typed accessors do not lock: callers hold Lock().
//
// Hooks: beforeWrite may refuse a write by throwing; afterWrite reacts to it; beforeRead
// refreshes volatile registers; all three with the lock held. afterUnlock runs after a write
// once the lock is released, for actions that call out of the space (discovery, hot-plug
// handlers, the network): a handler may then read the space again.
class RegisterSpace : public GenApi::IPort {
public:
    RegisterSpace(std::shared_ptr<const RegisterLayout> layout, uint64_t size);

    GenApi::EAccessMode GetAccessMode() const override { return GenApi::RW; }
    void Read(void* buffer, int64_t address, int64_t length) override;
    void Write(const void* buffer, int64_t address, int64_t length) override;

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock(mutex_); }
    std::mutex& Mutex() const noexcept { return mutex_; }
    const RegisterLayout& Layout() const noexcept { return *layout_; }

    int64_t GetInt(std::string_view name, uint32_t index = 0) const;
    void SetInt(std::string_view name, int64_t value, uint32_t index = 0);
    double GetFloat(std::string_view name, uint32_t index = 0) const;
    void SetFloat(std::string_view name, double value, uint32_t index = 0);
    std::string GetString(std::string_view name, uint32_t index = 0) const;
    void SetString(std::string_view name, std::string_view value, uint32_t index = 0);
    bool Has(std::string_view name) const { return layout_->Find(name) != nullptr; }

    // The same by register (for registers looked up once).
    int64_t GetInt(const RegisterLayout::Reg& reg, uint32_t index = 0) const;
    void SetInt(const RegisterLayout::Reg& reg, int64_t value, uint32_t index = 0);
    double GetFloat(const RegisterLayout::Reg& reg, uint32_t index = 0) const;
    void SetFloat(const RegisterLayout::Reg& reg, double value, uint32_t index = 0);

    // Power-up state: zero, then the layout's defaults.
    void LoadDefaults();
    // Raw bytes (lock held).
    std::vector<uint8_t>& Bytes() noexcept { return bytes_; }

    std::function<void(uint64_t address, const uint8_t* data, uint64_t length)> beforeWrite;
    std::function<void(uint64_t address, uint64_t length)> afterWrite;
    std::function<void(uint64_t address, uint64_t length)> beforeRead;
    std::function<void(uint64_t address, uint64_t length)> afterUnlock;

private:
    uint8_t* Slot(const RegisterLayout::Reg& reg, uint32_t index);
    const uint8_t* Slot(const RegisterLayout::Reg& reg, uint32_t index) const;
    void CheckRange(int64_t address, int64_t length) const;

    std::shared_ptr<const RegisterLayout> layout_;
    std::vector<uint8_t> bytes_;
    mutable std::mutex mutex_;
};

}  // namespace Korvantis::detail
