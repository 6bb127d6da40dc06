#pragma once
// How far along its stage the ball is, for the replay search: the distance along the stage's
// course (a line of points from the start to the goal) of the course point nearest to the ball.
// Stages without a course of their own run straight from the start to the goal.
#include <vector>

#include "stage_id.h"

struct CoursePoint {
  double x = 0.0, y = 0.0;
};

// The course of the stage as it has just been built (the goal is read from the actors).
std::vector<CoursePoint> StageCourse(const StageId& id);
// The distance along the course of the point nearest to (x, y).
double CourseProgress(const std::vector<CoursePoint>& course, double x, double y);
// How far (x, y) lies from the course line.
double CourseDistance(const std::vector<CoursePoint>& course, double x, double y);
// The course's whole length.
double CourseLength(const std::vector<CoursePoint>& course);
