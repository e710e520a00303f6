/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "RuntimePermissionDelegate.h"

RuntimePermissionDelegate::~RuntimePermissionDelegate() = default;
