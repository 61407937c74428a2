// The shared directory as another copy of the module might have left it,
// damaged: its count, its mapping handle and its slots written from the
// input, the slots pointing at this copy's blocks, at blocks of "another
// copy" (headers in memory of this target, each field right or wrong as the
// input says), at any place in that memory, or nowhere. Then finds,
// registrations, hold changes and removals, as the input says. Nothing may be
// read or written outside the directory or a block (the other copy's memory
// keeps every byte but the hold counts of its whole blocks), nothing freed
// that this copy did not allocate, and nothing of this copy's lost.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/input_reader.h"
#include "grain/tables/named_block.h"
#include "grain/tables/named_memory.h"
#include "grain/tables/shared_directory.h"

namespace {

constexpr const char* kDirectory = "fuzz-shared-directory";
constexpr int kForeignBlocks = 8;
constexpr size_t kForeignStride = sizeof(NamedBlockHeader) + 16;
constexpr size_t kOtherCopyBytes = kForeignBlocks * kForeignStride;
constexpr std::array<const char*, 4> kNames{"KV_prec_$@#", "alpha", "", "beta"};

// The other copy's memory: blocks one after another, 16 data bytes each.
alignas(16) unsigned char gOtherCopy[kOtherCopyBytes];

NamedBlockHeader* foreignHeader(int i) { return reinterpret_cast<NamedBlockHeader*>(gOtherCopy + i * kForeignStride); }

// Each foreign block's fields right or wrong by four bits, its name and hold
// count from the input. Returns which blocks are whole.
std::array<bool, kForeignBlocks> layForeignBlocks(InputReader& in) {
    std::array<bool, kForeignBlocks> whole{};
    for (int i = 0; i < kForeignBlocks; ++i) {
        NamedBlockHeader* h = foreignHeader(i);
        const uint32_t rightFields = in.take(1);
        h->firstMarker = (rightFields & 1) ? kNamedBlockFirstMarker : in.take(4);
        h->secondMarker = (rightFields & 2) ? kNamedBlockSecondMarker : in.take(4);
        h->self = (rightFields & 4) ? h : reinterpret_cast<NamedBlockHeader*>(static_cast<uintptr_t>(in.take(4)));
        h->data = (rightFields & 8) ? h + 1 : reinterpret_cast<void*>(static_cast<uintptr_t>(in.take(4)));
        h->holds = static_cast<int32_t>(in.take(4));
        for (size_t c = 0; c < sizeof h->name; ++c) h->name[c] = static_cast<char>(c < 8 ? in.take(1) : 'x');
        whole[i] = h->firstMarker == kNamedBlockFirstMarker && h->secondMarker == kNamedBlockSecondMarker &&
                   h->self == h && h->data == h + 1;
    }
    return whole;
}

// An address as the input picks it: one of this copy's live blocks, a
// foreign block, any place in the other copy's memory past a header's room,
// or null.
void* pickAddress(uint32_t pick, const std::vector<void*>& own) {
    const uint32_t which = pick >> 2;
    switch (pick & 3) {
        case 0: {
            std::vector<void*> live;
            for (void* block : own)
                if (ownsNamedBlock(block)) live.push_back(block);
            return live.empty() ? nullptr : live[which % live.size()];
        }
        case 1: return foreignHeader(static_cast<int>(which % kForeignBlocks)) + 1;
        case 2: return gOtherCopy + sizeof(NamedBlockHeader) + which % (kOtherCopyBytes - sizeof(NamedBlockHeader));
        default: return nullptr;
    }
}

const char* pickName(uint32_t pick) {
    if (pick & 1) return foreignHeader(static_cast<int>((pick >> 1) % kForeignBlocks))->name;
    return kNames[(pick >> 1) % kNames.size()];
}

void* registerOwn(const char* name, size_t size, std::vector<void*>& own) {
    void* block = registerNamedBlock(kDirectory, name, size);
    if (block) own.push_back(block);
    return block;
}

// Lists each of this copy's live blocks alone, with the real handle, and
// removes it: every block is freed and, with the last, the directory closed.
void removeEveryOwnBlock(SharedDirectory& view, NamedMemoryHandle real, std::vector<void*>& own) {
    view.blockCount = 0;
    registerOwn("closer", 0, own);
    for (void* block : own) {
        if (!ownsNamedBlock(block)) continue;
        view.mapping = real;
        view.blockCount = 1;
        view.blocks[0] = block;
        removeNamedBlock(kDirectory, block);
        if (ownsNamedBlock(block)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    std::vector<void*> own;
    if (!registerOwn("anchor", 0, own)) std::abort();
    bool existed = false;
    NamedMemoryHandle handle = createOrOpenNamedMemory(kDirectory, sizeof(SharedDirectory), &existed);
    auto* view = static_cast<SharedDirectory*>(mapNamedMemory(handle, sizeof(SharedDirectory)));
    closeNamedMemory(handle);
    if (!existed || !view) std::abort();
    const NamedMemoryHandle real = view->mapping;

    for (uint32_t n = in.take(1) % 4; n > 0; --n) registerOwn(kNames[n], n * 8, own);
    const std::array<bool, kForeignBlocks> whole = layForeignBlocks(in);

    // The directory's header and slots as the damage left them.
    const uint32_t damage = in.take(1);
    if (damage & 1) view->blockCount = static_cast<int32_t>(in.take(4));
    if (damage & 2) view->mapping = reinterpret_cast<NamedMemoryHandle>(static_cast<uintptr_t>(in.take(4)) << 4);
    if (damage & 4) view->registrations = static_cast<int32_t>(in.take(4));
    const uint32_t slots = in.take(1) % 33;
    for (uint32_t slot = 0; slot < slots; ++slot) view->blocks[slot] = pickAddress(in.take(1), own);
    if (damage & 8) view->blockCount = static_cast<int32_t>(slots);

    alignas(16) unsigned char before[kOtherCopyBytes];
    std::memcpy(before, gOtherCopy, kOtherCopyBytes);
    while (in.size > 0) {
        const uint32_t op = in.take(1);
        switch (op & 3) {
            case 0: (void)findNamedBlock(kDirectory, pickName(op >> 2)); break;
            case 1: registerOwn(pickName(op >> 2), in.take(1), own); break;
            case 2: {
                void* block = (op & 4) ? findNamedBlock(kDirectory, pickName(op >> 3)) : pickAddress(in.take(1), own);
                (void)adjustNamedBlockHold(block, static_cast<int32_t>(in.take(4)));
                break;
            }
            default: removeNamedBlock(kDirectory, pickAddress(op >> 2, own)); break;
        }
    }

    // The other copy's memory is as it was but for the hold counts of its whole blocks.
    for (int i = 0; i < kForeignBlocks; ++i)
        if (whole[i]) reinterpret_cast<NamedBlockHeader*>(before + i * kForeignStride)->holds = foreignHeader(i)->holds;
    if (std::memcmp(before, gOtherCopy, kOtherCopyBytes) != 0) std::abort();

    removeEveryOwnBlock(*view, real, own);
    unmapNamedMemory(view);
    handle = createOrOpenNamedMemory(kDirectory, sizeof(SharedDirectory), &existed);
    closeNamedMemory(handle);
    if (existed) std::abort();  // the creator's handle was left open
    return 0;
}
