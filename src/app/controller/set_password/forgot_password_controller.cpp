#include "app/controller/set_password/forgot_password_controller.h"
