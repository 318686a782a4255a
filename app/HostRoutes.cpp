/*
 * Keeps one route table per running game, empty at first, behind Routes().
 */
#include "app/HostRoutes.h"

namespace gp {

namespace {
PerGame<HostRoutes> routes{{}};
}  // namespace

HostRoutes& Routes() { return routes.Get(); }

}  // namespace gp
