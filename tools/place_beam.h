#pragma once
// One step of a beam search that keeps at most one run per place: each place keeps the best run
// that reached it, and the best few of those go on to the next step.
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

template <typename Run>
class PlaceBeam {
 public:
  // True when a run worth `value` would be kept at `place`: nothing as good is there yet.
  bool Wants(long long place, double value) const {
    const auto found = places_.find(place);
    return found == places_.end() || found->second.first < value;
  }
  void Keep(long long place, double value, Run&& run) { places_[place] = {value, std::move(run)}; }
  // The `count` runs of highest value, best first; the beam is empty afterwards.
  std::vector<Run> Best(size_t count) {
    std::vector<std::pair<double, Run>*> ranked;
    for (auto& [place, entry] : places_) ranked.push_back(&entry);
    std::sort(ranked.begin(), ranked.end(), [](auto* a, auto* b) { return a->first > b->first; });
    std::vector<Run> best;
    for (size_t i = 0; i < ranked.size() && i < count; ++i) best.push_back(std::move(ranked[i]->second));
    places_.clear();
    return best;
  }

 private:
  std::map<long long, std::pair<double, Run>> places_;
};
