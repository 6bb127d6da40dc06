#include "course.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stage/actors.h"

namespace {

struct StageCourseRow {
  int area = 0, stage = 0;
  std::vector<CoursePoint> points;  // from the start; the goal is added at the end
};

// Stages whose way to the goal is not a straight line: the turns of the way, in order.
const std::vector<StageCourseRow>& Courses() {
  static const std::vector<StageCourseRow> rows = {
      // The cliff: zigzags down the shaft from platform to platform.
      {2, 1, {{200, 175}, {-30, 275}, {-250, 375}, {0, 525}, {260, 670}, {0, 875}, {-100, 1180}, {-170, 1305},
              {150, 1570}, {240, 1695}, {-250, 1975}, {-250, 2205}}},
      {2, 2, {{205, 140}, {-200, 375}, {0, 550}, {110, 745}, {270, 875}, {120, 1045}, {0, 1200}, {-60, 1435},
              {-270, 1545}, {-50, 1675}, {230, 1735}, {350, 1900}, {290, 2275}}},
      {2, 3, {{200, 165}, {-40, 285}, {150, 415}, {-130, 525}, {60, 615}, {150, 700}, {150, 900}, {170, 985},
              {260, 1225}, {60, 1450}, {20, 1675}, {-100, 1965}, {0, 2300}}},
      // Area 4 stage 3, the loop: right along the top, down the right side, left along the bottom,
      // then up the left side to the goal below the start. The first turn lies on the shelf over
      // the goal, so that the shelf counts as the start of the way and not as its end.
      {4, 3, {{40, 230}, {1150, 150}, {1150, 960}, {-250, 960}}},
      // 8-1, an enclosed ascent: from the first platform up the two steps to the left-hand ledges,
      // off the spring there to the top left, and right along the top to the goal.
      {8, 1, {{230, 90}, {60, -220}, {-120, -440}, {-200, -560}, {-320, -700}, {-200, -860}, {200, -930}, {600, -900}}},
      // Area 7, stage 2: up the shaft, platform by platform. Beside the ledges of the low zigzag the
      // way rises first and then crosses over them, not under them onto the spikes below; it rises
      // clear of the spiked shelf on the right before going over to the platform under the wind, and
      // at the top it rises beside the last platform's right end.
      {7, 2, {{190, 100}, {20, -110}, {-100, -250}, {-225, -225}, {-100, -330}, {25, -315}, {250, -435}, {110, -550},
              {215, -660}, {60, -820}, {-60, -800}, {-90, -900}, {-230, -1010}, {100, -1285}, {50, -1440}, {-80, -1515}}},
      // Area 5 stage 2, an enclosed descent: right along the top, back left, down the sweets'
      // column, right, left again, and down to the bottom.
      {5, 2, {{190, 200}, {880, 320}, {950, 440}, {600, 470}, {580, 660}, {690, 850}, {330, 880}, {330, 1100}}},
      // Area 6 stage 2: along the first platforms, up past the spiked post well above its top (so that
      // its foot is no nearer the goal than the platform before it), down the middle and into the
      // funnel through its right-hand mouth.
      {6, 2, {{190, 150}, {440, 130}, {560, 120}, {600, -80}, {700, -80}, {760, 200}, {700, 430}, {700, 740},
              {885, 800}, {905, 885}}},
      // Area 5 stage 3: under the first hanging post, over the first standing wall, under the second
      // hanging post, over the second wall and along the ledges above the spiked roof to the far
      // end, down beside the slider and back left under the roof to the goal.
      {5, 3, {{200, 150}, {550, 110}, {880, 0}, {1080, -110}, {1250, 15}, {1440, -110}, {1570, -70}, {1970, -70},
              {2230, -10}, {2260, 190}, {1950, 195}}},
      // Area 3 stage 2: along the low platforms under the hanging posts, up from the platform before
      // the standing post to pass over its top, under the high platform, and down to the gap
      // between the two posts before the goal.
      {3, 2, {{400, 60}, {640, 180}, {880, 150}, {1120, 160}, {1400, 40}, {1560, -110}, {1720, -110}, {1990, 0},
              {2115, 0}}},
      // Area 3 stage 3, the flooded maze: down the left side, along the bottom, up to the right.
      {3, 3, {{230, 330}, {300, 450}, {560, 630}, {860, 630}, {1105, 520}, {1325, 420}}},
  };
  return rows;
}

CoursePoint GoalPoint() {
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind == kActorGoal) return {actor->x, actor->y};
  }
  return {0, 0};
}

}  // namespace

std::vector<CoursePoint> StageCourse(const StageId& id) {
  std::vector<CoursePoint> course = {{0, 0}};
  for (const StageCourseRow& row : Courses()) {
    if (row.area == id.area && row.stage == id.stage) course.insert(course.end(), row.points.begin(), row.points.end());
  }
  course.push_back(GoalPoint());
  return course;
}

double CourseProgress(const std::vector<CoursePoint>& course, double x, double y) {
  double best = std::numeric_limits<double>::max();
  double progress = 0;
  double along = 0;
  for (size_t i = 0; i + 1 < course.size(); ++i) {
    const CoursePoint& a = course[i];
    const CoursePoint& b = course[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    double t = length > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / (length * length) : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double distance = std::hypot(a.x + t * dx - x, a.y + t * dy - y);
    if (distance < best) {
      best = distance;
      progress = along + t * length;
    }
    along += length;
  }
  return progress;
}

double CourseDistance(const std::vector<CoursePoint>& course, double x, double y) {
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i + 1 < course.size(); ++i) {
    const CoursePoint& a = course[i];
    const CoursePoint& b = course[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    double t = squared > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / squared : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    best = std::min(best, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
  }
  return course.size() == 1 ? std::hypot(course[0].x - x, course[0].y - y) : best;
}

double CourseLength(const std::vector<CoursePoint>& course) {
  double length = 0;
  for (size_t i = 0; i + 1 < course.size(); ++i) {
    length += std::hypot(course[i + 1].x - course[i].x, course[i + 1].y - course[i].y);
  }
  return length;
}
