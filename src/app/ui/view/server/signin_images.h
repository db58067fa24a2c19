#pragma once

// Registers the images of the server, sign-in, welcome and features pages (":/images/...").
void initSigninImages();
