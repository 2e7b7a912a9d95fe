// owner_contract CASE   runs one case of the owner template's contract and
//                       prints "ok", or each broken promise on a line of
//                       its own
// owner_contract        lists the cases
//
// Exit code 0 when the case holds, 1 when it does not, 2 for an unknown
// case. The template is plain C++: the handles here are numbers, and every
// release is written down with the releaser that made it, so a case can say
// exactly which handle was let go, by whom and how often.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/unique_handle.h"

namespace {

struct Release {
  int releaser;
  int handle;
  bool operator==(const Release& other) const { return releaser == other.releaser && handle == other.handle; }
};

std::vector<Release> releases;
std::vector<std::string> broken;

// A releaser with an identity, as the broker record releaser carries the
// free function it was bound to.
struct TaggedReleaser {
  int tag = 0;
  void operator()(int handle) const { releases.push_back({tag, handle}); }
};

using Owner = zanwel::UniqueHandle<int, TaggedReleaser>;

Owner owner(int handle, int tag) { return Owner(handle, TaggedReleaser{tag}); }

std::string describe(const std::vector<Release>& list) {
  std::string text = "[";
  for (const Release& r : list) {
    if (text.size() > 1) text += ", ";
    text += "handle " + std::to_string(r.handle) + " by releaser " + std::to_string(r.releaser);
  }
  return text + "]";
}

void expect(bool holds, const std::string& promise) {
  if (!holds) broken.push_back(promise);
}

void expect_held(const Owner& o, int handle, const std::string& what) {
  expect(o.get() == handle && static_cast<bool>(o) == (handle != 0),
         what + " holds " + std::to_string(handle) + ", not " + std::to_string(o.get()));
}

void expect_releases(const std::vector<Release>& expected, const std::string& when) {
  expect(releases == expected, when + ": released " + describe(releases) + ", expected " + describe(expected));
}

void move_construction_takes_the_handle() {
  {
    Owner source = owner(7, 1);
    Owner taken(std::move(source));
    expect_held(source, 0, "the moved-from owner");
    expect_held(taken, 7, "the new owner");
    expect_releases({}, "after the move");
  }
  expect_releases({{1, 7}}, "after both went out of scope");
}

void move_assignment_releases_the_old_handle_once() {
  {
    Owner held = owner(3, 1);
    Owner incoming = owner(9, 2);
    held = std::move(incoming);
    // The old handle goes with the releaser it was taken with.
    expect_releases({{1, 3}}, "after the assignment");
    expect_held(held, 9, "the assigned owner");
    expect_held(incoming, 0, "the moved-from owner");
  }
  expect_releases({{1, 3}, {2, 9}}, "after both went out of scope");
}

void move_assignment_of_an_empty_owner_releases_the_old_handle() {
  {
    Owner held = owner(3, 1);
    Owner empty;
    held = std::move(empty);
    expect_releases({{1, 3}}, "after the assignment");
    expect_held(held, 0, "the assigned owner");
  }
  expect_releases({{1, 3}}, "after both went out of scope");
}

void self_move_keeps_the_handle() {
  {
    Owner held = owner(5, 1);
    Owner& alias = held;
    held = std::move(alias);
    expect_held(held, 5, "the owner moved onto itself");
    expect_releases({}, "after the self-move");
  }
  expect_releases({{1, 5}}, "after it went out of scope");
}

void put_releases_first_and_hands_out_an_empty_slot() {
  {
    Owner held = owner(4, 1);
    int* slot = held.put();
    expect_releases({{1, 4}}, "after put");
    expect(slot && *slot == 0, "put hands out an empty slot");
    if (slot) *slot = 8;
    expect_held(held, 8, "the owner written through its slot");
  }
  expect_releases({{1, 4}, {1, 8}}, "after it went out of scope");
}

void release_gives_up_without_releasing() {
  {
    Owner held = owner(6, 1);
    int given = held.release();
    expect(given == 6, "release gives back 6, not " + std::to_string(given));
    expect_held(held, 0, "the owner after release");
  }
  expect_releases({}, "after it went out of scope");
}

void reset_releases_once() {
  {
    Owner held = owner(2, 1);
    held.reset();
    expect_releases({{1, 2}}, "after reset");
    expect_held(held, 0, "the owner after reset");
    held.reset(11);
    expect_held(held, 11, "the owner after reset(11)");
    held.reset(12);
    expect_releases({{1, 2}, {1, 11}}, "after reset(12)");
  }
  expect_releases({{1, 2}, {1, 11}, {1, 12}}, "after it went out of scope");
}

void an_empty_owner_never_calls_its_releaser() {
  {
    Owner empty;
    empty.reset();
    *empty.put() = 0;
    empty.reset(0);
    Owner moved(std::move(empty));
    Owner assigned;
    assigned = std::move(moved);
    (void)assigned.release();
  }
  expect_releases({}, "after every operation on empty owners");
}

struct Case {
  const char* name;
  void (*run)();
};

constexpr Case kCases[] = {
    {"move-construction", move_construction_takes_the_handle},
    {"move-assignment", move_assignment_releases_the_old_handle_once},
    {"move-assignment-of-empty", move_assignment_of_an_empty_owner_releases_the_old_handle},
    {"self-move", self_move_keeps_the_handle},
    {"put", put_releases_first_and_hands_out_an_empty_slot},
    {"release", release_gives_up_without_releasing},
    {"reset", reset_releases_once},
    {"empty", an_empty_owner_never_calls_its_releaser},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    for (const Case& c : kCases) std::printf("%s\n", c.name);
    return 0;
  }
  for (const Case& c : kCases) {
    if (std::strcmp(c.name, argv[1]) != 0) continue;
    c.run();
    if (broken.empty()) std::printf("ok\n");
    for (const std::string& promise : broken) std::printf("%s\n", promise.c_str());
    return broken.empty() ? 0 : 1;
  }
  std::fprintf(stderr, "owner_contract: no case named %s\n", argv[1]);
  return 2;
}
