#pragma once

// Modal results of the issuing windows, with the values their callers compare against.
enum WynikModalny { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6 };
