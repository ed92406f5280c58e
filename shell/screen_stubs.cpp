// Stand-ins for screen groups that are not in the tree yet, so that the window
// builds and runs before they land; each goes away with its group's header.
#include "shell/screens.h"

#if !__has_include("database/screens/brand_screens.h")
void showBrandEntry(Form1&) {}
void searchBrand(Form1&) {}
#endif

#if !__has_include("database/screens/model_screens.h")
void showModelList(Form1&) {}
void List1_Click(Form1&) {}
void showModelDetails(Form1&) {}
#endif

#if !__has_include("transfer/screens/transfer_screens.h")
void prepareTransfer(Form1&) {}
void sendOverUsb(Form1&) {}
#endif

#if !__has_include("transfer/screens/sound_screen.h")
void playTransferSound(Form1&) {}
#endif
