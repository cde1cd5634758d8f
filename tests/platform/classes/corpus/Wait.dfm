object Frm_WAIT: TFrm_WAIT
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'QZ推拉力计测试软件'
  ClientHeight = 102
  ClientWidth = 688
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poMainFormCenter
  OnShow = FormShow
  PixelsPerInch = 96
  object RzPanel1: TRzPanel
    Left = 0
    Top = 0
    Width = 688
    Height = 102
    Align = alClient
    BorderOuter = fsGroove
    TabOrder = 0
    object Label1: TRzLabel
      Left = 240
      Top = 30
      Width = 200
      Height = 20
      Caption = '正在保存测试数据...'
      Font.Charset = GB2312_CHARSET
      Font.Color = clWindowText
      Font.Height = -16
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Label2: TRzLabel
      Left = 240
      Top = 60
      Width = 200
      Height = 13
      Caption = '正在保存测试数据...'
    end
  end
end
