object fmQExport4Progress: TfmQExport4Progress
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Exporting...'
  ClientHeight = 140
  ClientWidth = 301
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Position = poScreenCenter
  object paButton: TPanel
    Left = 0
    Top = 104
    Width = 301
    Height = 36
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object bButton: TButton
      Left = 113
      Top = 6
      Width = 75
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      ModalResult = 1
      TabOrder = 0
    end
  end
  object paClient: TPanel
    Left = 0
    Top = 0
    Width = 301
    Height = 104
    Align = alClient
    BevelOuter = bvNone
    TabOrder = 0
    object bvStatus: TBevel
      Left = 4
      Top = 4
      Width = 293
      Height = 24
    end
    object bvExported: TBevel
      Left = 4
      Top = 28
      Width = 293
      Height = 24
    end
    object bvTime: TBevel
      Left = 4
      Top = 52
      Width = 293
      Height = 24
    end
    object bvSpeed: TBevel
      Left = 4
      Top = 76
      Width = 293
      Height = 24
    end
    object laStatus: TLabel
      Left = 8
      Top = 8
      Width = 120
      Height = 17
      Alignment = taCenter
      AutoSize = False
      Caption = 'Status'
    end
    object laStatusValue: TLabel
      Left = 140
      Top = 8
      Width = 150
      Height = 17
      Alignment = taCenter
      AutoSize = False
    end
    object laExported: TLabel
      Left = 8
      Top = 32
      Width = 120
      Height = 17
      Alignment = taCenter
      AutoSize = False
      Caption = 'Exported'
    end
    object laExportedValue: TLabel
      Left = 140
      Top = 32
      Width = 150
      Height = 17
      Alignment = taCenter
      AutoSize = False
    end
    object laTime: TLabel
      Left = 8
      Top = 56
      Width = 120
      Height = 17
      Alignment = taCenter
      AutoSize = False
      Caption = 'Time'
    end
    object laTimeValue: TLabel
      Left = 140
      Top = 56
      Width = 150
      Height = 17
      Alignment = taCenter
      AutoSize = False
    end
    object laSpeed: TLabel
      Left = 8
      Top = 80
      Width = 120
      Height = 17
      Alignment = taCenter
      AutoSize = False
      Caption = 'Speed'
    end
    object laSpeedValue: TLabel
      Left = 140
      Top = 80
      Width = 150
      Height = 17
      Alignment = taCenter
      AutoSize = False
    end
  end
  object tmTimer: TTimer
    Enabled = False
  end
end
