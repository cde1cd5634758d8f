object fmQExport4XLSColorEditor: TfmQExport4XLSColorEditor
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Choose a color'
  ClientHeight = 146
  ClientWidth = 217
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Position = poScreenCenter
  object pbColors: TPaintBox
    Left = 20
    Top = 0
    Width = 177
    Height = 110
    ParentShowHint = False
    ShowHint = True
  end
  object bOk: TButton
    Left = 36
    Top = 115
    Width = 70
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
  object bCancel: TButton
    Left = 111
    Top = 115
    Width = 70
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 1
  end
end
