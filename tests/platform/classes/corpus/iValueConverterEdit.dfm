object iValueConverterEditForm: TiValueConverterEditForm
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Value Converter'
  Width = 269
  Height = 264
  Position = poScreenCenter
  OnCreate = FormCreate
  object BottomPanel: TPanel
    Left = 0
    Top = 196
    Width = 261
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object OkButton: TiComponentEditorButton
      Left = 96
      Top = 8
      Width = 75
      Height = 25
      Caption = 'OK'
      Default = True
      ModalResult = 1
      TabOrder = 0
    end
    object CancelButton: TiComponentEditorButton
      Left = 178
      Top = 8
      Width = 75
      Height = 25
      Cancel = True
      Caption = 'Cancel'
      ModalResult = 2
      TabOrder = 1
    end
  end
  object PageControl: TiComponentEditorPageControl
    Left = 4
    Top = 4
    Width = 253
    Height = 164
    ActivePage = DateTimeTabSheet
    TabOrder = 0
    object IntervalTabSheet: TTabSheet
      Caption = 'Interval'
      object WeeksEditLabel: TLabel
        Left = 8
        Top = 11
        Width = 50
        Height = 13
        Caption = 'Weeks'
      end
      object WeeksEdit: TiComponentEditorEdit
        Left = 64
        Top = 8
        Width = 80
        Height = 21
        TabOrder = 0
        OnUpdate = WeeksChange
      end
      object WeeksEditUpDown: TiUpDown
        Left = 144
        Top = 8
        Width = 15
        Height = 21
        Associate = WeeksEdit
        Max = 0
      end
      object DaysEditLabel: TLabel
        Left = 8
        Top = 35
        Width = 50
        Height = 13
        Caption = 'Days'
      end
      object DaysEdit: TiComponentEditorEdit
        Left = 64
        Top = 32
        Width = 80
        Height = 21
        TabOrder = 1
        OnUpdate = TimeChange
      end
      object DaysEditUpDown: TiUpDown
        Left = 144
        Top = 32
        Width = 15
        Height = 21
        Associate = DaysEdit
        Max = 0
      end
      object HoursEditLabel: TLabel
        Left = 8
        Top = 59
        Width = 50
        Height = 13
        Caption = 'Hours'
      end
      object HoursEdit: TiComponentEditorEdit
        Left = 64
        Top = 56
        Width = 80
        Height = 21
        TabOrder = 2
        OnUpdate = TimeChange
      end
      object HoursEditUpDown: TiUpDown
        Left = 144
        Top = 56
        Width = 15
        Height = 21
        Associate = HoursEdit
        Max = 23
      end
      object MinutesEditLabel: TLabel
        Left = 8
        Top = 83
        Width = 50
        Height = 13
        Caption = 'Minutes'
      end
      object MinutesEdit: TiComponentEditorEdit
        Left = 64
        Top = 80
        Width = 80
        Height = 21
        TabOrder = 3
        OnUpdate = TimeChange
      end
      object MinutesEditUpDown: TiUpDown
        Left = 144
        Top = 80
        Width = 15
        Height = 21
        Associate = MinutesEdit
        Max = 59
      end
      object SecondsEditLabel: TLabel
        Left = 8
        Top = 107
        Width = 50
        Height = 13
        Caption = 'Seconds'
      end
      object SecondsEdit: TiComponentEditorEdit
        Left = 64
        Top = 104
        Width = 80
        Height = 21
        TabOrder = 4
        OnUpdate = TimeChange
      end
      object SecondsEditUpDown: TiUpDown
        Left = 144
        Top = 104
        Width = 15
        Height = 21
        Associate = SecondsEdit
        Max = 59
      end
      object MilliSecondsEditLabel: TLabel
        Left = 8
        Top = 131
        Width = 50
        Height = 13
        Caption = 'mSec'
      end
      object MilliSecondsEdit: TiComponentEditorEdit
        Left = 64
        Top = 128
        Width = 80
        Height = 21
        TabOrder = 5
        OnUpdate = TimeChange
      end
      object MilliSecondsEditUpDown: TiUpDown
        Left = 144
        Top = 128
        Width = 15
        Height = 21
        Associate = MilliSecondsEdit
        Max = 999
        Increment = 100
      end
      object iComponentEditorButton1: TiComponentEditorButton
        Left = 164
        Top = 8
        Width = 75
        Height = 25
        Caption = 'Set All To 0'
        TabOrder = 6
        OnClick = iComponentEditorButton1Click
      end
    end
    object DateTimeTabSheet: TTabSheet
      Caption = 'Date/Time'
      object DateLabel: TLabel
        Left = 8
        Top = 16
        Width = 26
        Height = 13
        Caption = 'Date'
      end
      object TimeLabel: TLabel
        Left = 8
        Top = 48
        Width = 26
        Height = 13
        Caption = 'Time'
      end
      object SetNowButton: TiComponentEditorButton
        Left = 8
        Top = 80
        Width = 75
        Height = 25
        Caption = 'Now'
        TabOrder = 0
        OnClick = SetNowButtonClick
      end
    end
    object Price32TabSheet: TTabSheet
      Caption = 'Price 32nds'
      object PriceIntegerEditLabel: TLabel
        Left = 8
        Top = 11
        Width = 50
        Height = 13
        Caption = 'Integer'
      end
      object PriceIntegerEdit: TiComponentEditorEdit
        Left = 64
        Top = 8
        Width = 80
        Height = 21
        TabOrder = 0
        OnUpdate = Price32Change
      end
      object PriceIntegerEditUpDown: TiUpDown
        Left = 144
        Top = 8
        Width = 15
        Height = 21
        Associate = PriceIntegerEdit
        Max = 10000
      end
      object Price32ndsEditLabel: TLabel
        Left = 8
        Top = 35
        Width = 50
        Height = 13
        Caption = '32nds'
      end
      object Price32ndsEdit: TiComponentEditorEdit
        Left = 64
        Top = 32
        Width = 80
        Height = 21
        TabOrder = 1
        OnUpdate = Price32Change
      end
      object Price32ndsEditUpDown: TiUpDown
        Left = 144
        Top = 32
        Width = 15
        Height = 21
        Associate = Price32ndsEdit
        Max = 31
      end
      object Price256thsEditLabel: TLabel
        Left = 8
        Top = 59
        Width = 50
        Height = 13
        Caption = '256ths'
      end
      object Price256thsEdit: TiComponentEditorEdit
        Left = 64
        Top = 56
        Width = 80
        Height = 21
        TabOrder = 2
        OnUpdate = Price32Change
      end
      object Price256thsEditUpDown: TiUpDown
        Left = 144
        Top = 56
        Width = 15
        Height = 21
        Associate = Price256thsEdit
        Max = 7
      end
    end
  end
  object ValueEdit: TiComponentEditorEdit
    Left = 4
    Top = 172
    Width = 253
    Height = 21
    TabOrder = 1
  end
end
