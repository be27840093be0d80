// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether anyone is at the screen to answer a modal window. Once the session
// ends from outside (a logout, Ctrl+C, the display gone), nobody is: messages
// go to standard error instead, the colour dialog stays shut, and the modal
// windows already open are closed unanswered.
bool unattended();
void setUnattended(bool on);

// Closes every modal window that is open, as if it had been cancelled.
void closeOpenModals();
