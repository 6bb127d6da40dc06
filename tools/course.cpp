#include "course.h"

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

double CourseLength(const std::vector<CoursePoint>& course) {
  double length = 0;
  for (size_t i = 0; i + 1 < course.size(); ++i) {
    length += std::hypot(course[i + 1].x - course[i].x, course[i + 1].y - course[i].y);
  }
  return length;
}
