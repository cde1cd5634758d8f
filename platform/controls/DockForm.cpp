// TCustomDockForm: the window a floating control lives in.

#include "platform/controls/ControlDock.h"
#include "platform/controls/Forms.h"

const TClassInfo& TCustomDockForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomDockForm, TCustomForm>(u"TCustomDockForm").Build();
  return info;
}

TCustomDockForm::TCustomDockForm(TComponent* AOwner) : TCustomForm(AOwner) {
  SetBorderStyle(bsSizeToolWin);
  SetFormStyle(fsStayOnTop);
  SetDockSite(true);
}

void TCustomDockForm::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
  // The form offers itself only while it holds no client. The answer is set first, then handed to
  // the inherited method by reference.
  CanDock = DockClientCount() == 0;
  TCustomForm::GetSiteInfo(Client, InfluenceRect, MousePos, CanDock);
}

// The client fills the form and lends it its caption. The form appears only if the client is
// visible, so docking a hidden control shows no empty window.
void TCustomDockForm::DoAddDockClient(TControl* Client, const TRect& ARect) {
  TCustomForm::DoAddDockClient(Client, ARect);
  Client->SetAlign(alClient);
  SetCaption(Client->Caption());
  if (Client->Visible()) Show();
}

void TCustomDockForm::DoRemoveDockClient(TControl* Client) {
  Client->SetAlign(alNone);
  if (DockClientCount() > 1) return;
  Hide();
  Release();
}

void TCustomDockForm::DoClose(TCloseAction& Action) {
  TCustomForm::DoClose(Action);
  // Checked after the inherited call, when Action is settled. The clients are hidden along with
  // the form, so their Visible state agrees with it.
  if (Action == caHide)
    for (Integer i = 0; i < DockClientCount(); ++i) DockClients(i)->Hide();
}

void TCustomDockForm::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DOCKNOTIFICATION) {
    // WParam holds the client and LParam points to the message it received. Every such
    // notification ends here, whether or not it changes the caption or the visibility.
    auto* client = reinterpret_cast<TControl*>(Message.WParam);
    const UINT clientMessage = reinterpret_cast<const TMessage*>(Message.LParam)->Msg;
    if (clientMessage == CM_TEXTCHANGED) SetCaption(client->Caption());
    if (clientMessage == CM_VISIBLECHANGED) {
      if (client->Visible()) Show();
      else Hide();
    }
    return;
  }
  TCustomForm::Dispatch(Message);
}
