/*
 * Picks one kernel from the chosen arithmetic's table, letting the run's shape influence the
 * choice only when case names are given.
 */
#include "element_paths.hpp"

#include "arithmetic_choice.hpp"

ElementKernel *chosenElementKernel(ElementKernel *ElementwiseKernels::*kernel,
                                   const PairCaseNames *cases, const ExpansionRun &run) {
  if (cases == nullptr) return chosenKernels(kElementwiseKernels).*kernel;
  return chosenKernels(kElementwiseKernels, forShapeCase(*cases, shapeCaseOf(run))).*kernel;
}
