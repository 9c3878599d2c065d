#pragma once
// 31 boolean flags packed into a non-negative int (flag i is bit value 2^i).
#include <array>
#include <string>

class BitwiseFlag final {
public:
    static constexpr int kCount = 31;

    // Valid indices are 0 to 30; any other throws std::out_of_range with the
    // message "<index>is out of range".
    [[nodiscard]] bool operator[](int index) const;
    [[nodiscard]] bool& operator[](int index);

    [[nodiscard]] int ToInt() const;
    // Flag i is set when bit i of `value` is; a negative value sets no flag.
    [[nodiscard]] static BitwiseFlag FromInt(int value);
    // 1 << p, and 1 for p <= 0.
    [[nodiscard]] static int PowTwo(int p);
    // Flag 30 first and flag 0 last, then "=" and ToInt(): "000...101=5".
    [[nodiscard]] std::string ToString() const;
    void ResetAll() { flags.fill(false); }
    // Throws std::runtime_error carrying `message`.
    [[noreturn]] static void Message(const std::string& message);

    std::array<bool, kCount> flags{};

private:
    static void checkIndex(int index);
};
