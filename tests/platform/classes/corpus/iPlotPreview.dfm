object iPlotPreviewForm: TiPlotPreviewForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMaximize]
  Caption = 'Rorove Plot Preview'
  Constraints.MinHeight = 300
  Constraints.MinWidth = 500
  Height = 563
  Position = poScreenCenter
  Width = 836
  object Panel2: TPanel
    Left = 0
    Top = 0
    Width = 828
    Height = 41
    Align = alTop
    TabOrder = 0
    object PrintButton: TSpeedButton
      Left = 8
      Top = 8
      Width = 28
      Height = 28
      Hint = 'Print'
      ShowHint = True
      OnClick = PrintButtonClick
    end
    object SettingsButton: TButton
      Left = 48
      Top = 8
      Width = 75
      Height = 28
      Caption = 'Settings'
      TabOrder = 0
      OnClick = SettingsButtonClick
    end
    object CloseButton: TButton
      Left = 135
      Top = 8
      Width = 75
      Height = 28
      Caption = 'Close'
      TabOrder = 1
      OnClick = CloseButtonClick
    end
  end
  object Preview: TiPaintBox
    Left = 0
    Top = 41
    Width = 828
    Height = 495
    Align = alClient
    OnPaint = PreviewPaint
  end
end
