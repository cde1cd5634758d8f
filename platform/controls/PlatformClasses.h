#pragma once
// Puts the platform's component classes that form files name (controls, dialogs, menus, actions,
// timers, image lists, data access) in the class registry. Whoever reads forms calls it first;
// later calls do nothing. It is an explicit call rather than a static initialiser so that a static
// link, which leaves out object files nothing names, cannot leave a class out of the registry.
void RegisterPlatformClasses();
