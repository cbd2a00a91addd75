/*
 * Forwards a file dialog's run to its backend part, which reads and writes this component's
 * fields.
 */
#include "Dialogs.h"

#include "Native.h"

TOpenDialog::TOpenDialog(TComponent* AOwner, std::unique_ptr<TNativeFileDialog> native)
    : TComponent(AOwner), native_(std::move(native))
{
}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute()
{
    return native_->Execute(*this);
}
