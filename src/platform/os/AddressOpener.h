#pragma once
// Opens an address outside the game (app store pages). The desktop opener starts xdg-open
// with an argument vector, never through a shell; the headless one only records.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skid {

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // False when the address could not be handed to the system.
    virtual bool open(const std::string& address) = 0;
    const std::string& lastAddress() const { return last_; }
    int opened() const { return count_; }

protected:
    void record(const std::string& address) {
        last_ = address;
        ++count_;
    }

private:
    std::string last_;
    int count_ = 0;
};

class RecordingAddressOpener : public AddressOpener {
public:
    bool open(const std::string& address) override {
        record(address);
        return true;
    }
};

class SystemAddressOpener : public AddressOpener {
public:
    ~SystemAddressOpener() override;
    bool open(const std::string& address) override;

private:
    std::vector<int> children_;  // reaped as they finish
    void reap(bool wait);
};

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string percentEncode(std::string_view value);
// "https://HOST/PATH?k1=v1&k2=v2" with every query value percent-encoded.
std::string buildAddress(std::string_view host, std::string_view path,
                         const std::vector<std::pair<std::string, std::string>>& query);

}  // namespace skid
