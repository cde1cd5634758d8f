object ComSetupFrm: TComSetupFrm
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Setup'
  ClientHeight = 232
  ClientWidth = 281
  Position = poScreenCenter
  object Button1: TButton
    Left = 58
    Top = 198
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object Button2: TButton
    Left = 148
    Top = 198
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object GroupBox1: TGroupBox
    Left = 8
    Top = 6
    Width = 265
    Height = 183
    Caption = ' Settings '
    TabOrder = 0
    object Label1: TLabel
      Left = 12
      Top = 24
      Width = 90
      Height = 13
      Caption = 'Port'
    end
    object Label2: TLabel
      Left = 12
      Top = 50
      Width = 90
      Height = 13
      Caption = 'Baud rate'
    end
    object Label3: TLabel
      Left = 12
      Top = 76
      Width = 90
      Height = 13
      Caption = 'Data bits'
    end
    object Label4: TLabel
      Left = 12
      Top = 102
      Width = 90
      Height = 13
      Caption = 'Stop bits'
    end
    object Label5: TLabel
      Left = 12
      Top = 128
      Width = 90
      Height = 13
      Caption = 'Parity'
    end
    object Label6: TLabel
      Left = 12
      Top = 154
      Width = 90
      Height = 13
      Caption = 'Flow control'
    end
    object Combo1: TComComboBox
      Left = 108
      Top = 20
      Width = 145
      Height = 21
      ComProperty = cpPort
      Style = csDropDownList
      TabOrder = 0
    end
    object Combo2: TComComboBox
      Left = 108
      Top = 46
      Width = 145
      Height = 21
      ComProperty = cpBaudRate
      Style = csDropDownList
      TabOrder = 1
    end
    object Combo3: TComComboBox
      Left = 108
      Top = 72
      Width = 145
      Height = 21
      ComProperty = cpDataBits
      Style = csDropDownList
      TabOrder = 2
    end
    object Combo4: TComComboBox
      Left = 108
      Top = 98
      Width = 145
      Height = 21
      ComProperty = cpStopBits
      Style = csDropDownList
      TabOrder = 3
    end
    object Combo5: TComComboBox
      Left = 108
      Top = 124
      Width = 145
      Height = 21
      ComProperty = cpParity
      Style = csDropDownList
      TabOrder = 4
    end
    object Combo6: TComComboBox
      Left = 108
      Top = 150
      Width = 145
      Height = 21
      ComProperty = cpFlowControl
      Style = csDropDownList
      TabOrder = 5
    end
  end
end
