object 主窗: T主窗
  Left = 0
  Top = 0
  Caption = 'Force gauge software v6.0'
  ClientHeight = 566
  ClientWidth = 1072
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesktopCenter
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnResize = FormResize
  PixelsPerInch = 96
  object RzPanel1: TRzPanel
    Left = 0
    Top = 0
    Width = 229
    Height = 566
    Align = alLeft
    BorderOuter = fsGroove
    TabOrder = 0
    object RzPanel2: TRzPanel
      Left = 2
      Top = 2
      Width = 225
      Height = 65
      Align = alTop
      BorderOuter = fsGroove
      TabOrder = 0
      object 实时读数显示: TRzLEDDisplay
        Left = 8
        Top = 4
        Width = 209
        Height = 41
        Alignment = taRightJustify
        Caption = '0'
      end
      object Label4: TRzLabel
        Left = 12
        Top = 48
        Width = 22
        Height = 13
        Caption = 'unit:'
      end
      object 单位显示1: TRzLabel
        Left = 44
        Top = 48
        Width = 8
        Height = 13
        Caption = '单位显示1'
      end
    end
    object RzPanel3: TRzPanel
      Left = 2
      Top = 67
      Width = 225
      Height = 176
      Align = alTop
      BorderOuter = fsGroove
      Color = 4227327
      TabOrder = 1
      object Label1: TRzLabel
        Left = 8
        Top = 14
        Width = 23
        Height = 13
        Caption = 'port:'
        Transparent = True
      end
      object ComComboBox1: TComComboBox
        Left = 44
        Top = 8
        Width = 173
        Height = 27
        ComPort = 串口1
        ComProperty = cpPort
        Style = csDropDownList
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -16
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        TabOrder = 0
        Text = 'COM1'
      end
      object 按钮_联机: TRzBitBtn
        Left = 8
        Top = 42
        Width = 103
        Height = 28
        FrameColor = 7617536
        Caption = 'online'
        HotTrack = True
        TabOrder = 1
        OnClick = 按钮_联机Click
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          333333333333333333333333333333333333333333FFFFFF3333333332222223
          33333333F888888FFF3333322AAAAAA223333338888888888F333332AAAAAAAA
          23333338888888888FF3332AAAAAAAAAA23333888888888888F3332AAAAAAAAA
          A23333888888888888F3332AAAAAAAAAA23333888888888888F3332AAAAAAAAA
          A23333888888888888F3332AAAAAAAAAA23333888888888888F3332AAAAAAAAA
          A23333888888888888333332AAAAAAAA23333338888888888F3333322AAAAAA2
          2333333888888888833333333222222333333333388888833333333333333333
          3333333333333333333333333333333333333333333333333333}
        NumGlyphs = 2
      end
      object 按钮_脱机: TRzBitBtn
        Left = 114
        Top = 42
        Width = 103
        Height = 28
        FrameColor = 7617536
        Caption = 'offline'
        Enabled = False
        HotTrack = True
        TabOrder = 2
        OnClick = 按钮_脱机Click
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          333333333333333333333333333333333333333333FFFFFF3333333331111113
          33333333F888888FFF3333311999999113333338888888888F33333199999999
          13333338888888888FF3331999999999913333888888888888F3331999999999
          913333888888888888F3331999999999913333888888888888F3331999999999
          913333888888888888F3331999999999913333888888888888F3331999999999
          9133338888888888883333319999999913333338888888888F33333119999991
          1333333888888888833333333111111333333333388888833333333333333333
          3333333333333333333333333333333333333333333333333333}
        NumGlyphs = 2
      end
      object 按钮_设置: TRzBitBtn
        Tag = 1
        Left = 8
        Top = 76
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'set'
        Enabled = False
        HotTrack = True
        TabOrder = 3
        OnClick = 按钮_设置Click
      end
      object 按钮_翻转: TRzBitBtn
        Tag = 2
        Left = 61
        Top = 76
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'turn'
        Enabled = False
        HotTrack = True
        TabOrder = 4
        OnClick = 按钮_设置Click
      end
      object 按钮_关机: TRzBitBtn
        Tag = 3
        Left = 114
        Top = 76
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'off'
        Enabled = False
        HotTrack = True
        TabOrder = 5
        OnClick = 按钮_设置Click
      end
      object 按钮_单位: TRzBitBtn
        Tag = 4
        Left = 167
        Top = 76
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'unit'
        Enabled = False
        HotTrack = True
        TabOrder = 6
        OnClick = 按钮_设置Click
      end
      object 按钮_存储: TRzBitBtn
        Tag = 5
        Left = 8
        Top = 104
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'save'
        Enabled = False
        HotTrack = True
        TabOrder = 7
        OnClick = 按钮_设置Click
      end
      object 按钮_查看: TRzBitBtn
        Tag = 6
        Left = 61
        Top = 104
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'view'
        Enabled = False
        HotTrack = True
        TabOrder = 8
        OnClick = 按钮_设置Click
      end
      object 按钮_峰值: TRzBitBtn
        Tag = 7
        Left = 114
        Top = 104
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'peak'
        Enabled = False
        HotTrack = True
        TabOrder = 9
        OnClick = 按钮_设置Click
      end
      object 按钮_置零: TRzBitBtn
        Tag = 8
        Left = 167
        Top = 104
        Width = 50
        Height = 25
        FrameColor = 7617536
        Caption = 'zero'
        Enabled = False
        HotTrack = True
        TabOrder = 10
        OnClick = 按钮_设置Click
      end
      object 按钮_重发: TRzBitBtn
        Left = 8
        Top = 138
        Width = 103
        Height = 28
        FrameColor = 7617536
        Caption = '重发'
        HotTrack = True
        TabOrder = 11
      end
      object RzBitBtn3: TRzBitBtn
        Left = 114
        Top = 138
        Width = 103
        Height = 28
        FrameColor = 7617536
        Caption = '组合'
        HotTrack = True
        TabOrder = 12
      end
    end
    object RzPanel4: TRzPanel
      Left = 2
      Top = 243
      Width = 225
      Height = 113
      Align = alTop
      BorderOuter = fsGroove
      Color = 16119285
      TabOrder = 2
      object Label5: TRzLabel
        Left = 8
        Top = 5
        Width = 60
        Height = 13
        Caption = 'model:'
        Transparent = True
      end
      object 型号显示: TRzLabel
        Left = 90
        Top = 5
        Width = 60
        Height = 13
        Caption = '型号显示'
        Transparent = True
        OnClick = 型号显示Click
      end
      object RzPanel9: TRzPanel
        Left = 8
        Top = 21
        Width = 209
        Height = 1
        BorderOuter = fsNone
        Color = clBlack
        TabOrder = 0
      end
      object Label6: TRzLabel
        Left = 8
        Top = 26
        Width = 60
        Height = 13
        Caption = 'unit:'
        Transparent = True
      end
      object 单位显示0: TRzLabel
        Left = 90
        Top = 26
        Width = 60
        Height = 13
        Caption = '单位显示0'
        Transparent = True
      end
      object RzPanel10: TRzPanel
        Left = 8
        Top = 42
        Width = 209
        Height = 1
        BorderOuter = fsNone
        Color = clBlack
        TabOrder = 1
      end
      object Label7: TRzLabel
        Left = 8
        Top = 47
        Width = 60
        Height = 13
        Caption = 'up limit:'
        Transparent = True
      end
      object 上限显示: TRzLabel
        Left = 90
        Top = 47
        Width = 60
        Height = 13
        Caption = '上限显示'
        Transparent = True
      end
      object RzPanel11: TRzPanel
        Left = 8
        Top = 63
        Width = 209
        Height = 1
        BorderOuter = fsNone
        Color = clBlack
        TabOrder = 2
      end
      object Label8: TRzLabel
        Left = 8
        Top = 68
        Width = 60
        Height = 13
        Caption = 'low limit:'
        Transparent = True
      end
      object 下限显示: TRzLabel
        Left = 90
        Top = 68
        Width = 60
        Height = 13
        Caption = '下限显示'
        Transparent = True
      end
      object RzPanel12: TRzPanel
        Left = 8
        Top = 84
        Width = 209
        Height = 1
        BorderOuter = fsNone
        Color = clBlack
        TabOrder = 3
      end
      object Label9: TRzLabel
        Left = 8
        Top = 89
        Width = 60
        Height = 13
        Caption = 'CPDT:'
        Transparent = True
      end
      object 比较值显示: TRzLabel
        Left = 90
        Top = 89
        Width = 60
        Height = 13
        Caption = '比较值显示'
        Transparent = True
      end
      object RzPanel13: TRzPanel
        Left = 8
        Top = 105
        Width = 209
        Height = 1
        BorderOuter = fsNone
        Color = clBlack
        TabOrder = 4
      end
    end
    object RzPanel20: TRzPanel
      Left = 2
      Top = 356
      Width = 225
      Height = 208
      Align = alClient
      BorderOuter = fsNone
      TabOrder = 3
      object RzPanel8: TRzPanel
        Left = 0
        Top = 0
        Width = 225
        Height = 60
        Align = alTop
        BorderOuter = fsGroove
        TabOrder = 0
        object 查看图表按钮: TRzBitBtn
          Left = 6
          Top = 5
          Width = 70
          Height = 24
          Caption = 'view graph'
          TabOrder = 0
          OnClick = 菜单_查看图表Click
        end
        object 重绘图表按钮: TRzBitBtn
          Left = 78
          Top = 5
          Width = 70
          Height = 24
          Caption = 'redraw graph'
          TabOrder = 1
          OnClick = 菜单_重绘图表Click
        end
        object 查看数据按钮: TRzBitBtn
          Left = 150
          Top = 5
          Width = 70
          Height = 24
          Caption = 'view data'
          TabOrder = 2
          OnClick = 菜单_查看数据Click
        end
        object 统计信息按钮: TRzBitBtn
          Left = 6
          Top = 31
          Width = 70
          Height = 24
          Caption = 'statistics'
          TabOrder = 3
          OnClick = 菜单_统计信息Click
        end
        object 导出数据按钮: TRzBitBtn
          Left = 78
          Top = 31
          Width = 70
          Height = 24
          Caption = 'export data'
          TabOrder = 4
          OnClick = 菜单_导出数据Click
        end
        object 删除数据按钮: TRzBitBtn
          Left = 150
          Top = 31
          Width = 70
          Height = 24
          Caption = 'delete'
          TabOrder = 5
          OnClick = 菜单_删除数据Click
        end
      end
      object RzDBGrid1: TRzDBGrid
        Left = 0
        Top = 60
        Width = 225
        Height = 148
        Align = alClient
        DataSource = DataSource1
        ReadOnly = True
        TabOrder = 1
        Columns = <
          item
            FieldName = 'sid'
            Title.Caption = 'sid'
            Width = 55
          end
          item
            FieldName = '测试名称'
            Title.Caption = 'test name'
            Width = 55
          end
          item
            FieldName = '测试批次'
            Title.Caption = 'test number'
            Width = 55
          end
          item
            FieldName = '测试时间'
            Title.Caption = 'test time'
            Width = 55
          end
          item
            FieldName = '单位'
            Title.Caption = 'unit'
            Width = 55
          end
          item
            FieldName = '下限'
            Title.Caption = 'low limit'
            Width = 55
          end
          item
            FieldName = '上限'
            Title.Caption = 'up limit'
            Width = 55
          end
          item
            FieldName = '描述'
            Title.Caption = 'describe'
            Width = 55
          end
          item
            FieldName = '最大值'
            Title.Caption = 'max'
            Width = 55
          end
          item
            FieldName = '最小值'
            Title.Caption = 'min'
            Width = 55
          end
          item
            FieldName = '规格'
            Title.Caption = 'Specifications'
            Width = 55
          end>
      end
    end
  end
  object RzPanel5: TRzPanel
    Left = 229
    Top = 0
    Width = 843
    Height = 566
    Align = alClient
    BorderOuter = fsGroove
    TabOrder = 1
    object RzPanel17: TRzPanel
      Left = 2
      Top = 2
      Width = 839
      Height = 45
      Align = alTop
      BorderOuter = fsGroove
      TabOrder = 0
      object 按钮_新建测试: TRzBitBtn
        Left = 2
        Top = 2
        Width = 100
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = 'new test'
        Color = 13487565
        HotTrack = True
        TabOrder = 0
        ThemeAware = False
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          33333333FFFFFFFFFF3333300000000003333338888888888F333330FFFFFFFF
          03333338888888888F333330FFFFFFFF03333338888888888F333330F888888F
          03333338888888888F333330FFFFFFFF03333338888888888F333330F888888F
          03333338888888888F333330FFFFFFFF03333338888888888F333330F888888F
          03333338888888888F333330FFFFFFFF03333338888888888F333330FFFFFFFF
          03333338888888888F333330FFFFF000033333388888888883333330FFFFF0F0
          333333388888888833333330FFFFF00333333338888888833333333000000033
          3333333888888833333333333333333333333333333333333333}
        Layout = blGlyphTop
        NumGlyphs = 2
        OnClick = 按钮_新建测试Click
      end
      object 按钮_开始测试: TRzBitBtn
        Left = 102
        Top = 2
        Width = 100
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = 'start'
        Color = 13487565
        Enabled = False
        HotTrack = True
        TabOrder = 1
        ThemeAware = False
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          33333333333333333333333333333333333333333FF33333333333332A333333
          3333333388FF3333333333332AA3333333333333888FF333333333332AAA3333
          333333338888FFF3333333332AAAAA3333333333888888FF333333332AAAAAA3
          333333338888888FF33333332AAAAAAA3333333388888888F33333332AAAAAAA
          3333333388888888333333332AAAAAA33333333388888883333333332AAAAA33
          3333333388888833333333332AAA33333333333388883333333333332AA33333
          3333333388833333333333332A33333333333333883333333333333333333333
          3333333333333333333333333333333333333333333333333333}
        Layout = blGlyphTop
        NumGlyphs = 2
        OnClick = 按钮_开始测试Click
      end
      object 按钮_暂停测试: TRzBitBtn
        Left = 202
        Top = 2
        Width = 100
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = 'pause'
        Color = 13487565
        Enabled = False
        HotTrack = True
        TabOrder = 2
        ThemeAware = False
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          3333333333333333333333333333333333333333333333333333333333333333
          33333333FFFF33FFFF3333344443344443333338888F38888F333334CC4334CC
          43333338888F38888F333334CC4334CC43333338888F38888F333334CC4334CC
          43333338888F38888F333334CC4334CC43333338888F38888F333334CC4334CC
          43333338888F38888F333334CC4334CC43333338888F38888F333334CC4334CC
          43333338888F38888F333334CC4334CC43333338888F38888F33333444433444
          4333333888833888833333333333333333333333333333333333333333333333
          3333333333333333333333333333333333333333333333333333}
        Layout = blGlyphTop
        NumGlyphs = 2
        OnClick = 按钮_暂停测试Click
      end
      object 按钮_结束测试: TRzBitBtn
        Left = 302
        Top = 2
        Width = 100
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = 'stop'
        Color = 13487565
        Enabled = False
        HotTrack = True
        TabOrder = 3
        ThemeAware = False
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          3333333333333333333333333333333333333333333333333333333333333333
          33333333FFFFFFFFFF3333311111111113333338888888888F33333199999999
          13333338888888888F3333319999999913333338888888888F33333199999999
          13333338888888888F3333319999999913333338888888888F33333199999999
          13333338888888888F3333319999999913333338888888888F33333199999999
          13333338888888888F3333319999999913333338888888888F33333111111111
          1333333888888888833333333333333333333333333333333333333333333333
          3333333333333333333333333333333333333333333333333333}
        Layout = blGlyphTop
        NumGlyphs = 2
        OnClick = 按钮_结束测试Click
      end
      object 按钮_保存测试: TRzBitBtn
        Left = 402
        Top = 2
        Width = 100
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = 'save'
        Color = 13487565
        Enabled = False
        HotTrack = True
        TabOrder = 4
        ThemeAware = False
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          333333FFFFFFFFFFFFFF3000000000000003388888888888888F304477777777
          4403388888888888888F3044777774474403388888888888888F304477777447
          4403388888888888888F3044777774474403388888888888888F304477777777
          4403388888888888888F3044444444444403388888888888888F304444444444
          4403388888888888888F3044FFFFFFFF4403388888888888888F3044FFFFFFFF
          4403388888888888888F3044FFFFFFFF4403388888888888888F3044FFFFFFFF
          4403388888888888888F3044FFFFFFFF4403388888888888888F300000000000
          0003388888888888888333333333333333333333333333333333}
        Layout = blGlyphTop
        NumGlyphs = 2
        OnClick = 按钮_保存测试Click
      end
      object RzBitBtn1: TRzBitBtn
        Left = 502
        Top = 2
        Width = 5
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = ''
        Color = 13487565
        HotTrack = True
        TabOrder = 5
        ThemeAware = False
      end
      object 按钮_打印: TRzBitBtn
        Left = 507
        Top = 2
        Width = 100
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = 'print'
        Color = 13487565
        HotTrack = True
        TabOrder = 6
        ThemeAware = False
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          333333333FFFFFFFF3333333000000003333333388888888F33333330FFFFFF0
          333333FF88888888FFFF30000FFFFFF00003388888888888888F30770FFFFFF0
          7703388888888888888F3077000000007703388888888888888F307777777777
          7703388888888888888F307AA77777777703388888888888888F307777777777
          7703388888888888888F3000000000000003388888888888888333330FFFFFF0
          3333333388888888F33333330FFFFFF03333333388888888F33333330FFFFFF0
          3333333388888888F33333330FFFFFF03333333388888888F333333300000000
          3333333388888888333333333333333333333333333333333333}
        Layout = blGlyphTop
        NumGlyphs = 2
        OnClick = 按钮_打印Click
      end
      object 按钮_另存为: TRzBitBtn
        Left = 607
        Top = 2
        Width = 100
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = 'save as'
        Color = 13487565
        HotTrack = True
        TabOrder = 7
        ThemeAware = False
        Glyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          0400000000000001000000000000000000001000000000000000000000000000
          80000080000000808000800000008000800080800000C0C0C000808080000000
          FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
          33333333333333333333333333333333333333FFFFFFFFFFFFFF300000000000
          0003388888888888888F3022222222222203388888888888888F306222222222
          6603388888888888888F3066222222666603388888888888888F306622222666
          6603388888888888888F3066622226666603388888888888888F3066666266B6
          6603388888888888888F306666666BBB6603388888888888888F30666666BBBB
          B603388888888888888F306666666BBB6603388888888888888F3066666666B6
          6603388888888888888F30000000000000033888888888888883333333333333
          3333333333333333333333333333333333333333333333333333}
        Layout = blGlyphTop
        NumGlyphs = 2
        OnClick = 按钮_另存为Click
      end
      object 按钮_颜色设置: TRzBitBtn
        Left = 707
        Top = 2
        Width = 5
        Height = 41
        FrameColor = 7617536
        Align = alLeft
        Caption = '颜色设置'
        Color = 13487565
        HotTrack = True
        TabOrder = 8
        ThemeAware = False
        OnClick = 按钮_颜色设置Click
      end
    end
    object RzPanel18: TRzPanel
      Left = 2
      Top = 47
      Width = 839
      Height = 517
      Align = alClient
      BorderOuter = fsGroove
      TabOrder = 1
      object RzPanel6: TRzPanel
        Left = 2
        Top = 2
        Width = 201
        Height = 513
        Align = alLeft
        BorderOuter = fsGroove
        TabOrder = 0
        Visible = False
        object RzPanel7: TRzPanel
          Left = 2
          Top = 2
          Width = 197
          Height = 46
          Align = alTop
          BorderOuter = fsGroove
          TabOrder = 0
          object RzBitBtn22: TRzBitBtn
            Left = 155
            Top = 2
            Width = 40
            Height = 42
            FrameColor = 7617536
            Align = alRight
            Caption = ''
            HotTrack = True
            TabOrder = 0
            OnClick = RzBitBtn22Click
            Glyph.Data = {
              76010000424D7601000000000000760000002800000020000000100000000100
              0400000000000001000000000000000000001000000000000000000000000000
              80000080000000808000800000008000800080800000C0C0C000808080000000
              FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
              3333333333333333333333333333333333333333333333333333333333333333
              3333333333333333333333333333333333333333FF333333FF33333003333330
              033333388FF3333883333333003333003333333388FF33883333333330033003
              33333333388FF883333333333300003333333333338888333333333333300333
              3333333333388FF3333333333300003333333333338888FF3333333330033003
              333333333883388FF3333333003333003333333388333388FF33333003333330
              0333333883333338833333333333333333333333333333333333333333333333
              3333333333333333333333333333333333333333333333333333}
            NumGlyphs = 2
          end
          object RzEdit1: TRzEdit
            Left = 4
            Top = 2
            Width = 60
            Height = 19
            Text = 'counter'
            AutoSize = False
            Color = clBtnFace
            Ctl3D = False
            ParentCtl3D = False
            TabOrder = 1
          end
          object RzEdit2: TRzEdit
            Left = 66
            Top = 2
            Width = 86
            Height = 19
            Text = '40'
            AutoSize = False
            Color = clBtnFace
            Ctl3D = False
            ParentCtl3D = False
            TabOrder = 2
          end
          object RzEdit3: TRzEdit
            Left = 4
            Top = 23
            Width = 60
            Height = 19
            Text = 'unit'
            AutoSize = False
            Color = clBtnFace
            Ctl3D = False
            ParentCtl3D = False
            TabOrder = 3
          end
          object 记录单位显示: TRzEdit
            Left = 66
            Top = 23
            Width = 86
            Height = 19
            Text = 'N'
            AutoSize = False
            Color = clBtnFace
            Ctl3D = False
            ParentCtl3D = False
            TabOrder = 4
          end
        end
        object RzDBGrid2: TRzDBGrid
          Left = 2
          Top = 48
          Width = 197
          Height = 463
          Align = alClient
          DataSource = DataSource2
          ReadOnly = True
          TabOrder = 1
          Columns = <
            item
              FieldName = 'PID'
              Title.Alignment = taCenter
              Title.Caption = 'PID'
              Width = 34
            end
            item
              FieldName = '测试时间'
              Title.Alignment = taCenter
              Title.Caption = 'test time'
              Width = 50
            end
            item
              Alignment = taRightJustify
              FieldName = '测试数据'
              Title.Alignment = taCenter
              Title.Caption = 'test data'
              Width = 60
            end>
        end
      end
      object Label3: TRzLabel
        Left = 216
        Top = 12
        Width = 36
        Height = 13
        Caption = '型 号:'
      end
      object RzLabel1: TRzLabel
        Left = 216
        Top = 32
        Width = 48
        Height = 13
        Caption = 'RzLabel1'
      end
      object RzLabel2: TRzLabel
        Left = 216
        Top = 52
        Width = 48
        Height = 13
        Caption = 'RzLabel2'
      end
      object 曲线显示: TiPlot
        Left = 203
        Top = 2
        Width = 634
        Height = 513
        Align = alClient
        Anchors = [akLeft, akTop, akRight, akBottom]
        TabOrder = 0
        BorderStyle = ibsNone
        DataViewZHorz = 1
        DataViewZVert = 1
        UserCanEditObjects = False
        TitleText = '    '
        TitleFont.Charset = DEFAULT_CHARSET
        TitleFont.Color = clWhite
        TitleFont.Height = -19
        TitleFont.Name = 'Arial'
        TitleFont.Style = [fsBold]
        HintsFont.Charset = DEFAULT_CHARSET
        HintsFont.Color = clWindowText
        HintsFont.Height = -11
        HintsFont.Name = 'MS Sans Serif'
        HintsFont.Style = []
        EditorFormStyle = ipfsModal
        CopyToClipBoardFormat = ipefMetaFile
        ClipAnnotationsToAxes = True
        BackGroundGradientEnabled = False
        BackGroundGradientDirection = ifdTopBottom
        BackGroundGradientStartColor = clBlue
        BackGroundGradientStopColor = clBlack
        AnnotationDefaultFont.Charset = DEFAULT_CHARSET
        AnnotationDefaultFont.Color = clWhite
        AnnotationDefaultFont.Height = -11
        AnnotationDefaultFont.Name = 'MS Sans Serif'
        AnnotationDefaultFont.Style = []
        AnnotationDefaultBrushStlye = bsSolid
        AnnotationDefaultBrushColor = clWhite
        AnnotationDefaultPenStlye = psSolid
        AnnotationDefaultPenColor = clWhite
        AnnotationDefaultPenWidth = 1
        AnnotationDefaultReference = iprtDataView
        AnnotationDefaultReferencePositionX = ipriAuto
        AnnotationDefaultReferencePositionY = ipriAuto
        AnnotationDefaultReferenceSizeX = ipriAuto
        AnnotationDefaultReferenceSizeY = ipriAuto
        PrintMarginLeft = 1.0
        PrintMarginTop = 1.0
        PrintMarginRight = 1.0
        PrintMarginBottom = 1.0
        PrintDocumentName = 'Untitled'
        DefaultSaveImageFormat = ipifBitmap
        DataFileFormat = ipdffText
        DataViewZHorz = 1
        DataViewZVert = 1
        ToolBarManager = <
          item
            Name = 'Toolbar 1'
            Horizontal = True
            ZOrder = 3
            StopPercent = 100.0
            ShowResumeButton = False
            ShowPauseButton = False
            ShowCopyButton = False
            ShowPrintButton = False
            ZoomInOutFactor = 2.0
          end>
        LegendManager = <
          item
            Name = 'Legend 1'
            Horizontal = False
            ZOrder = 2
            StopPercent = 100.0
            MarginLeft = 1.0
            MarginRight = 1.0
            MarginTop = 1.0
            MarginBottom = 1.0
            SelectedItemFont.Charset = DEFAULT_CHARSET
            SelectedItemFont.Color = clBlack
            SelectedItemFont.Height = -11
            SelectedItemFont.Name = 'MS Sans Serif'
            SelectedItemFont.Style = []
            CaptionColumnTitle = 'Title'
            CaptionColumnXAxisTitle = 'X-Axis'
            CaptionColumnYAxisTitle = 'Y-Axis'
            CaptionColumnXValue = 'X'
            CaptionColumnYValue = 'Y'
            CaptionColumnYMax = 'Y-Max'
            CaptionColumnYMin = 'Y-Min'
            CaptionColumnYMean = 'Y-Mean'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clWhite
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = []
            ColumnSpacing = 0.5
            RowSpacing = 0.25
            WrapColDesiredCount = 1
            WrapColAutoCountEnabled = False
            WrapColAutoCountMax = 100
            WrapColSpacingMin = 2.0
            WrapColSpacingAuto = True
            WrapRowDesiredCount = 5
            WrapRowAutoCountEnabled = True
            WrapRowAutoCountMax = 100
            WrapRowSpacingMin = 0.25
            WrapRowSpacingAuto = False
            ColumnTitlesFont.Charset = DEFAULT_CHARSET
            ColumnTitlesFont.Color = clAqua
            ColumnTitlesFont.Height = -11
            ColumnTitlesFont.Name = 'MS Sans Serif'
            ColumnTitlesFont.Style = [fsBold]
            LineColumnHeight = 3
          end>
        XAxisManager = <
          item
            Name = 'X-Axis 1'
            Horizontal = True
            ZOrder = 0
            StopPercent = 100.0
            ForceStacking = False
            Span = 0.041666666666666664
            TrackingStyle = iptsScrollSmooth
            TrackingIncrementStyle = iptisMinimum
            TrackingAlignFirstStyle = ipafsAuto
            RestoreValuesOnResume = True
            ScrollMinMaxEnabled = False
            ScrollMax = 100.0
            MasterUIInput = False
            CursorScaler = 1.0
            Title = 'X-Axis 1'
            TitleMargin = 0.25
            TitleFont.Charset = DEFAULT_CHARSET
            TitleFont.Color = clWhite
            TitleFont.Height = -13
            TitleFont.Name = 'Arial'
            TitleFont.Style = [fsBold]
            LabelsMargin = 0.25
            LabelsFont.Charset = DEFAULT_CHARSET
            LabelsFont.Color = clWhite
            LabelsFont.Height = -11
            LabelsFont.Name = 'MS Sans Serif'
            LabelsFont.Style = []
            LabelSeparation = 2.0
            LabelsRotation = ira000
            LabelsPrecisionStyle = ipsSignificantDigits
            LabelsFormatStyle = iptfDateTime
            DateTimeFormat = 'hh:nn:ss'
            LabelsMinLength = 5.0
            LabelsMinLengthAutoAdjust = False
            ScaleLineShow = True
            StackingEndsMargin = 0.5
            GridLinesVisible = True
            CartesianStyle = ipcsNone
            CartesianChildRefAxisName = '<None>'
            AlignRefAxisName = '<None>'
            CursorFormatStyle = iptfValue
            LegendFormatStyle = iptfValue
            CursorDateTimeFormat = 'hh:nn:ss'
            LegendDateTimeFormat = 'hh:nn:ss'
            CursorPrecisionStyle = ipsSignificantDigits
            LegendPrecisionStyle = ipsSignificantDigits
            CursorPrecision = 3
            LegendPrecision = 3
            CursorMinLength = 5.0
            LegendMinLength = 5.0
            CursorMinLengthAutoAdjust = False
            LegendMinLengthAutoAdjust = False
          end>
        YAxisManager = <
          item
            Name = 'Y-Axis 1'
            Horizontal = False
            ZOrder = 0
            StopPercent = 100.0
            ForceStacking = False
            Min = -10.0
            Span = 20.0
            TrackingStyle = iptsScaleMinMax
            TrackingIncrementStyle = iptisMinimum
            TrackingAlignFirstStyle = ipafsNone
            RestoreValuesOnResume = True
            ScrollMinMaxEnabled = False
            ScrollMax = 100.0
            MasterUIInput = False
            CursorScaler = 1.0
            Title = 'Y-Axis 1'
            TitleMargin = 0.25
            TitleFont.Charset = DEFAULT_CHARSET
            TitleFont.Color = clWhite
            TitleFont.Height = -13
            TitleFont.Name = 'Arial'
            TitleFont.Style = [fsBold]
            LabelsMargin = 0.25
            LabelsFont.Charset = DEFAULT_CHARSET
            LabelsFont.Color = clWhite
            LabelsFont.Height = -11
            LabelsFont.Name = 'MS Sans Serif'
            LabelsFont.Style = []
            LabelSeparation = 2.0
            LabelsRotation = ira000
            LabelsPrecisionStyle = ipsSignificantDigits
            LabelsFormatStyle = iptfValue
            DateTimeFormat = 'hh:nn:ss'
            LabelsMinLength = 5.0
            LabelsMinLengthAutoAdjust = False
            ScaleLineShow = True
            StackingEndsMargin = 0.5
            GridLinesVisible = True
            CartesianStyle = ipcsNone
            CartesianChildRefAxisName = '<None>'
            AlignRefAxisName = '<None>'
            CursorFormatStyle = iptfValue
            LegendFormatStyle = iptfValue
            CursorDateTimeFormat = 'hh:nn:ss'
            LegendDateTimeFormat = 'hh:nn:ss'
            CursorPrecisionStyle = ipsSignificantDigits
            LegendPrecisionStyle = ipsSignificantDigits
            CursorPrecision = 3
            LegendPrecision = 3
            CursorMinLength = 5.0
            LegendMinLength = 5.0
            CursorMinLengthAutoAdjust = False
            LegendMinLengthAutoAdjust = False
          end>
        ChannelManager = <
          item
            Name = #21147#20540
            TitleText = 'data'
            Color = clLime
            TraceLineWidth = 2
            MarkersTurnOffLimit = 0
            MarkersFont.Charset = DEFAULT_CHARSET
            MarkersFont.Color = clWhite
            MarkersFont.Height = -11
            MarkersFont.Name = 'MS Sans Serif'
            MarkersFont.Style = [fsBold]
            XAxisName = 'X-Axis 1'
            YAxisName = 'Y-Axis 1'
            DataStyle = ipdsStandard
            DigitalReferenceLow = 10.0
            DigitalReferenceHigh = 90.0
            HighLowBarColor = clAqua
            HighLowBarWidth = 0.5
            HighLowOpenColor = clLime
            HighLowOpenWidth = 1.0
            HighLowOpenHeight = 1.0
            HighLowCloseWidth = 1.0
            HighLowCloseHeight = 1.0
            BarWidth = 5.0
            OPCComputerName = 'Local'
          end
          item
            Name = #19978#38480#27491
            TitleText = 'up limit'
            MarkersTurnOffLimit = 0
            MarkersFont.Charset = DEFAULT_CHARSET
            MarkersFont.Color = clWhite
            MarkersFont.Height = -11
            MarkersFont.Name = 'MS Sans Serif'
            MarkersFont.Style = [fsBold]
            XAxisName = 'X-Axis 1'
            YAxisName = 'Y-Axis 1'
            DataStyle = ipdsStandard
            DigitalReferenceLow = 10.0
            DigitalReferenceHigh = 90.0
            HighLowBarColor = clAqua
            HighLowBarWidth = 0.5
            HighLowOpenColor = clLime
            HighLowOpenWidth = 1.0
            HighLowOpenHeight = 1.0
            HighLowCloseWidth = 1.0
            HighLowCloseHeight = 1.0
            BarWidth = 5.0
            OPCComputerName = 'Local'
          end
          item
            Name = #19978#38480#36127
            TitleText = 'Channel 1'
            VisibleInLegend = False
            MarkersTurnOffLimit = 0
            MarkersFont.Charset = DEFAULT_CHARSET
            MarkersFont.Color = clWhite
            MarkersFont.Height = -11
            MarkersFont.Name = 'MS Sans Serif'
            MarkersFont.Style = [fsBold]
            XAxisName = 'X-Axis 1'
            YAxisName = 'Y-Axis 1'
            DataStyle = ipdsStandard
            DigitalReferenceLow = 10.0
            DigitalReferenceHigh = 90.0
            HighLowBarColor = clAqua
            HighLowBarWidth = 0.5
            HighLowOpenColor = clLime
            HighLowOpenWidth = 1.0
            HighLowOpenHeight = 1.0
            HighLowCloseWidth = 1.0
            HighLowCloseHeight = 1.0
            BarWidth = 5.0
            OPCComputerName = 'Local'
          end
          item
            Name = #19979#38480#27491
            TitleText = 'low limit'
            VisibleInLegend = False
            Color = 16744448
            MarkersTurnOffLimit = 0
            MarkersFont.Charset = DEFAULT_CHARSET
            MarkersFont.Color = clWhite
            MarkersFont.Height = -11
            MarkersFont.Name = 'MS Sans Serif'
            MarkersFont.Style = [fsBold]
            XAxisName = 'X-Axis 1'
            YAxisName = 'Y-Axis 1'
            DataStyle = ipdsStandard
            DigitalReferenceLow = 10.0
            DigitalReferenceHigh = 90.0
            HighLowBarColor = clAqua
            HighLowBarWidth = 0.5
            HighLowOpenColor = clLime
            HighLowOpenWidth = 1.0
            HighLowOpenHeight = 1.0
            HighLowCloseWidth = 1.0
            HighLowCloseHeight = 1.0
            BarWidth = 5.0
            OPCComputerName = 'Local'
          end
          item
            Name = #19979#38480#36127
            TitleText = 'low limit'
            Color = 16744448
            MarkersTurnOffLimit = 0
            MarkersFont.Charset = DEFAULT_CHARSET
            MarkersFont.Color = clWhite
            MarkersFont.Height = -11
            MarkersFont.Name = 'MS Sans Serif'
            MarkersFont.Style = [fsBold]
            XAxisName = 'X-Axis 1'
            YAxisName = 'Y-Axis 1'
            DataStyle = ipdsStandard
            DigitalReferenceLow = 10.0
            DigitalReferenceHigh = 90.0
            HighLowBarColor = clAqua
            HighLowBarWidth = 0.5
            HighLowOpenColor = clLime
            HighLowOpenWidth = 1.0
            HighLowOpenHeight = 1.0
            HighLowCloseWidth = 1.0
            HighLowCloseHeight = 1.0
            BarWidth = 5.0
            OPCComputerName = 'Local'
          end
          item
            Name = #38646#21051#24230
            TitleText = 'zero'
            Color = clYellow
            MarkersTurnOffLimit = 0
            MarkersFont.Charset = DEFAULT_CHARSET
            MarkersFont.Color = clWhite
            MarkersFont.Height = -11
            MarkersFont.Name = 'MS Sans Serif'
            MarkersFont.Style = [fsBold]
            XAxisName = 'X-Axis 1'
            YAxisName = 'Y-Axis 1'
            DataStyle = ipdsStandard
            DigitalReferenceLow = 10.0
            DigitalReferenceHigh = 90.0
            HighLowBarColor = clAqua
            HighLowBarWidth = 0.5
            HighLowOpenColor = clLime
            HighLowOpenWidth = 1.0
            HighLowOpenHeight = 1.0
            HighLowCloseWidth = 1.0
            HighLowCloseHeight = 1.0
            BarWidth = 5.0
            OPCComputerName = 'Local'
          end>
        DataViewManager = <
          item
            Name = 'Data View 1'
            Horizontal = False
            ZOrder = 0
            StopPercent = 100.0
            GridXAxisName = 'X-Axis 1'
            GridYAxisName = 'Y-Axis 1'
            GridLineColor = 4079166
            GridLineMajorStyle = ipglsSolid
            GridLineMinorStyle = ipglsSolid
            GridLineXMajorCustom = False
            GridLineXMajorColor = clGreen
            GridLineXMajorWidth = 0
            GridLineXMajorStyle = ipglsSolid
            GridLineXMinorCustom = False
            GridLineXMinorColor = clGreen
            GridLineXMinorWidth = 0
            GridLineXMinorStyle = ipglsSolid
            GridLineYMajorCustom = False
            GridLineYMajorColor = clGreen
            GridLineYMajorWidth = 0
            GridLineYMajorStyle = ipglsSolid
            GridLineYMinorCustom = False
            GridLineYMinorColor = clGreen
            GridLineYMinorWidth = 0
            GridLineYMinorStyle = ipglsSolid
            AxesControlEnabled = False
            AxesControlMouseStyle = ipacsBoth
            AxesControlWheelStyle = ipacsXAxis
          end>
        DataCursorManager = <
          item
            Name = 'Cursor 1'
            Visible = False
            ChannelName = #21147#20540
            ChannelAllowAll = True
            ChannelShowAllInLegend = True
            Style = ipcsValueXY
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clWindowText
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = []
            Color = clYellow
            UseChannelColor = True
            HintShow = True
            HintHideOnRelease = False
            HintOrientationSide = iosBottomRight
            HintPosition = 50.0
            Pointer1Position = 50.0
            Pointer2Position = 60.0
            PointerPenWidth = 1
            MenuItemVisibleValueXY = True
            MenuItemCaptionValueXY = 'Value X-Y'
            MenuItemVisibleValueX = True
            MenuItemCaptionValueX = 'Value X'
            MenuItemVisibleValueY = True
            MenuItemCaptionValueY = 'Value Y'
            MenuItemVisibleDeltaX = True
            MenuItemCaptionDeltaX = 'Period'
            MenuItemVisibleDeltaY = True
            MenuItemCaptionDeltaY = 'Peak-Peak'
            MenuItemVisibleInverseDeltaX = True
            MenuItemCaptionInverseDeltaX = 'Frequency'
          end>
        LabelManager = <
          item
            Name = 'Title'
            Horizontal = True
            ZOrder = 2
            StopPercent = 100.0
            Caption = '    '
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clWhite
            Font.Height = -19
            Font.Name = 'Arial'
            Font.Style = [fsBold]
          end>
      end
      object 曲线单位显示: TRzPanel
        Left = 205
        Top = 38
        Width = 108
        Height = 18
        Alignment = taLeftJustify
        BorderOuter = fsNone
        Caption = 'N'
        Color = clBlack
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWhite
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = []
        ParentFont = False
        TabOrder = 2
      end
    end
  end
  object 串口1: TComPort
    BaudRate = br2400
    Port = 'COM1'
    Parity.Bits = prNone
    StopBits = sbOneStopBit
    DataBits = dbEight
    EventChar = #85
    Events = [evRxChar, evTxEmpty, evRxFlag, evRing, evBreak, evCTS, evDSR, evError, evRLSD]
    FlowControl.OutCTSFlow = False
    FlowControl.OutDSRFlow = False
    FlowControl.ControlDTR = dtrDisable
    FlowControl.ControlRTS = rtsDisable
    FlowControl.XonXoffOut = False
    FlowControl.XonXoffIn = False
    StoredProps = [spBasic]
    TriggersOnRxChar = True
  end
  object ADOConnection1: TADOConnection
    Connected = True
    ConnectionString = 
      'Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;Persist Secu' +
      'rity Info=False;'
    LoginPrompt = False
    Mode = cmShareDenyNone
  end
  object 测试表: TADOTable
    Active = True
    Connection = ADOConnection1
    CursorLocation = clUseServer
    TableName = '测试列表'
  end
  object 数据表2: TADOTable
    Active = True
    Connection = ADOConnection1
    CursorLocation = clUseServer
    Filter = 'sid=''1'''
    TableName = '测试数据'
  end
  object DataSource1: TDataSource
    DataSet = 测试表
  end
  object DataSource2: TDataSource
    DataSet = 数据表2
  end
  object 通讯定时器: TTimer
    Enabled = False
    Interval = 200
    OnTimer = 通讯定时器Timer
  end
  object Timer1: TTimer
    Interval = 100
    OnTimer = Timer1Timer
  end
  object Modbus串口: TModbusConnection
    BaudRate = br9600
    Parity = psNone
    SilentInterval = 25
  end
  object Modbus设备: TModbusClient
    Connection = Modbus串口
    OnHoldingRegistersRead = Modbus设备HoldingRegistersRead
  end
  object RzSaveDialog1: TRzSaveDialog
    DefaultExt = 'jpg'
    Filter = 'jpg(*.jpg)|*.jpg'
    Left = 536
    Top = 120
  end
  object QExport4Dialog1: TQExport4Dialog
    DataSet = 数据表2
    DBGrid = RzDBGrid2
    ExportedFields.Strings = (
      'PID'
      '测试时间'
      '测试数据')
    ColumnsWidth.Strings = (
      'PID=9'
      '测试时间=9'
      '测试数据=12')
    Formats.DecimalSeparator = '.'
    Formats.ThousandSeparator = ','
    Formats.DateSeparator = '/'
    Formats.TimeSeparator = ':'
    Formats.BooleanTrue = 'true'
    Formats.BooleanFalse = 'false'
    Formats.IntegerFormat = '#,###,##0'
    Formats.FloatFormat = '#,###,##0.00'
    Formats.DateFormat = 'yyyy/M/d'
    Formats.TimeFormat = 'h:mm'
    Formats.DateTimeFormat = 'yyyy/M/d h:mm'
    Formats.CurrencyFormat = '¥#,###,##0.00'
    RTFOptions.CaptionStyle.Font.Charset = DEFAULT_CHARSET
    RTFOptions.CaptionStyle.Font.Color = clBlack
    RTFOptions.CaptionStyle.Font.Height = -13
    RTFOptions.CaptionStyle.Font.Name = 'Arial'
    RTFOptions.CaptionStyle.Font.Style = [fsBold]
    RTFOptions.CaptionStyle.AllowHighlight = True
    RTFOptions.CaptionStyle.Alignment = talCenter
    RTFOptions.DataStyle.Font.Charset = DEFAULT_CHARSET
    RTFOptions.DataStyle.Font.Color = clBlack
    RTFOptions.DataStyle.Font.Height = -13
    RTFOptions.DataStyle.Font.Name = 'Arial'
    RTFOptions.DataStyle.Font.Style = []
    RTFOptions.DataStyle.AllowHighlight = True
    RTFOptions.FooterStyle.Font.Charset = DEFAULT_CHARSET
    RTFOptions.FooterStyle.Font.Color = clBlack
    RTFOptions.FooterStyle.Font.Height = -13
    RTFOptions.FooterStyle.Font.Name = 'Arial'
    RTFOptions.FooterStyle.Font.Style = []
    RTFOptions.FooterStyle.AllowHighlight = True
    RTFOptions.HeaderStyle.Font.Charset = DEFAULT_CHARSET
    RTFOptions.HeaderStyle.Font.Color = clBlack
    RTFOptions.HeaderStyle.Font.Height = -13
    RTFOptions.HeaderStyle.Font.Name = 'Arial'
    RTFOptions.HeaderStyle.Font.Style = []
    RTFOptions.HeaderStyle.AllowHighlight = True
    HTMLPageOptions.TextFont.Charset = DEFAULT_CHARSET
    HTMLPageOptions.TextFont.Color = clWhite
    HTMLPageOptions.TextFont.Height = -11
    HTMLPageOptions.TextFont.Name = 'Arial'
    HTMLPageOptions.TextFont.Style = []
    CSVOptions.Comma = ','
    PDFOptions.PageOptions.MarginLeft = 1.17
    PDFOptions.PageOptions.MarginRight = 0.57
    PDFOptions.PageOptions.MarginTop = 0.78
    PDFOptions.PageOptions.MarginBottom = 0.78
    PDFOptions.HeaderFont.UserFont.Charset = DEFAULT_CHARSET
    PDFOptions.HeaderFont.UserFont.Color = clWindowText
    PDFOptions.HeaderFont.UserFont.Height = -13
    PDFOptions.HeaderFont.UserFont.Name = 'Arial'
    PDFOptions.HeaderFont.UserFont.Style = []
    PDFOptions.CaptionFont.UserFont.Charset = DEFAULT_CHARSET
    PDFOptions.CaptionFont.UserFont.Color = clWindowText
    PDFOptions.CaptionFont.UserFont.Height = -13
    PDFOptions.CaptionFont.UserFont.Name = 'Arial'
    PDFOptions.CaptionFont.UserFont.Style = []
    PDFOptions.DataFont.UserFont.Charset = DEFAULT_CHARSET
    PDFOptions.DataFont.UserFont.Color = clWindowText
    PDFOptions.DataFont.UserFont.Height = -13
    PDFOptions.DataFont.UserFont.Name = 'Arial'
    PDFOptions.DataFont.UserFont.Style = []
    PDFOptions.FooterFont.UserFont.Charset = DEFAULT_CHARSET
    PDFOptions.FooterFont.UserFont.Color = clWindowText
    PDFOptions.FooterFont.UserFont.Height = -13
    PDFOptions.FooterFont.UserFont.Name = 'Arial'
    PDFOptions.FooterFont.UserFont.Style = []
    XLSOptions.PageFooter = 'Page &P of &N'
    XLSOptions.DefRowHeight = 12.75
    ODSOptions.HeaderStyle.Font.Charset = DEFAULT_CHARSET
    ODSOptions.HeaderStyle.Font.Color = clBlack
    ODSOptions.HeaderStyle.Font.Height = -13
    ODSOptions.HeaderStyle.Font.Name = 'Arial'
    ODSOptions.HeaderStyle.Font.Style = []
    ODSOptions.HeaderStyle.Border.BorderStyle = bsODFNone
    ODSOptions.FooterStyle.Font.Charset = DEFAULT_CHARSET
    ODSOptions.FooterStyle.Font.Color = clBlack
    ODSOptions.FooterStyle.Font.Height = -13
    ODSOptions.FooterStyle.Font.Name = 'Arial'
    ODSOptions.FooterStyle.Font.Style = []
    ODSOptions.FooterStyle.Border.BorderStyle = bsODFNone
    ODSOptions.CaptionRowStyle.Font.Charset = DEFAULT_CHARSET
    ODSOptions.CaptionRowStyle.Font.Color = clBlack
    ODSOptions.CaptionRowStyle.Font.Height = -13
    ODSOptions.CaptionRowStyle.Font.Name = 'Arial'
    ODSOptions.CaptionRowStyle.Font.Style = []
    ODSOptions.CaptionRowStyle.Border.BorderStyle = bsODFNone
    ODSOptions.DataStyle.Font.Charset = DEFAULT_CHARSET
    ODSOptions.DataStyle.Font.Color = clBlack
    ODSOptions.DataStyle.Font.Height = -13
    ODSOptions.DataStyle.Font.Name = 'Arial'
    ODSOptions.DataStyle.Font.Style = []
    ODSOptions.DataStyle.Border.BorderStyle = bsODFNone
    ODTOptions.HeaderStyle.Font.Charset = DEFAULT_CHARSET
    ODTOptions.HeaderStyle.Font.Color = clBlack
    ODTOptions.HeaderStyle.Font.Height = -13
    ODTOptions.HeaderStyle.Font.Name = 'Arial'
    ODTOptions.HeaderStyle.Font.Style = []
    ODTOptions.FooterStyle.Font.Charset = DEFAULT_CHARSET
    ODTOptions.FooterStyle.Font.Color = clBlack
    ODTOptions.FooterStyle.Font.Height = -13
    ODTOptions.FooterStyle.Font.Name = 'Arial'
    ODTOptions.FooterStyle.Font.Style = []
    ODTOptions.CaptionRowStyle.Font.Charset = DEFAULT_CHARSET
    ODTOptions.CaptionRowStyle.Font.Color = clBlack
    ODTOptions.CaptionRowStyle.Font.Height = -13
    ODTOptions.CaptionRowStyle.Font.Name = 'Arial'
    ODTOptions.CaptionRowStyle.Font.Style = []
    ODTOptions.DataStyle.Font.Charset = DEFAULT_CHARSET
    ODTOptions.DataStyle.Font.Color = clBlack
    ODTOptions.DataStyle.Font.Height = -13
    ODTOptions.DataStyle.Font.Name = 'Arial'
    ODTOptions.DataStyle.Font.Style = []
    ODTOptions.Border.BorderStyle = bsODFSolid
    XlsxOptions.HeaderStyle.Font.Charset = DEFAULT_CHARSET
    XlsxOptions.HeaderStyle.Font.Color = clBlack
    XlsxOptions.HeaderStyle.Font.Height = -15
    XlsxOptions.HeaderStyle.Font.Name = 'Calibri'
    XlsxOptions.HeaderStyle.Font.Style = []
    XlsxOptions.CaptionRowStyle.Font.Charset = DEFAULT_CHARSET
    XlsxOptions.CaptionRowStyle.Font.Color = clBlack
    XlsxOptions.CaptionRowStyle.Font.Height = -15
    XlsxOptions.CaptionRowStyle.Font.Name = 'Calibri'
    XlsxOptions.CaptionRowStyle.Font.Style = []
    XlsxOptions.DataStyle.Font.Charset = DEFAULT_CHARSET
    XlsxOptions.DataStyle.Font.Color = clBlack
    XlsxOptions.DataStyle.Font.Height = -15
    XlsxOptions.DataStyle.Font.Name = 'Calibri'
    XlsxOptions.DataStyle.Font.Style = []
    XlsxOptions.FooterStyle.Font.Charset = DEFAULT_CHARSET
    XlsxOptions.FooterStyle.Font.Color = clBlack
    XlsxOptions.FooterStyle.Font.Height = -15
    XlsxOptions.FooterStyle.Font.Name = 'Calibri'
    XlsxOptions.FooterStyle.Font.Style = []
    DocxOptions.HeaderStyle.Font.Charset = DEFAULT_CHARSET
    DocxOptions.HeaderStyle.Font.Color = clBlack
    DocxOptions.HeaderStyle.Font.Height = -15
    DocxOptions.HeaderStyle.Font.Name = 'Calibri'
    DocxOptions.HeaderStyle.Font.Style = []
    DocxOptions.CaptionRowStyle.Font.Charset = DEFAULT_CHARSET
    DocxOptions.CaptionRowStyle.Font.Color = clBlack
    DocxOptions.CaptionRowStyle.Font.Height = -15
    DocxOptions.CaptionRowStyle.Font.Name = 'Calibri'
    DocxOptions.CaptionRowStyle.Font.Style = []
    DocxOptions.DataStyle.Font.Charset = DEFAULT_CHARSET
    DocxOptions.DataStyle.Font.Color = clBlack
    DocxOptions.DataStyle.Font.Height = -15
    DocxOptions.DataStyle.Font.Name = 'Calibri'
    DocxOptions.DataStyle.Font.Style = []
    DocxOptions.FooterStyle.Font.Charset = DEFAULT_CHARSET
    DocxOptions.FooterStyle.Font.Color = clBlack
    DocxOptions.FooterStyle.Font.Height = -15
    DocxOptions.FooterStyle.Font.Name = 'Calibri'
    DocxOptions.FooterStyle.Font.Style = []
    AccessOptions.TableName = 'EXPORT_TABLE'
    Left = 568
    Top = 120
  end
  object PopupMenu1: TPopupMenu
    object 菜单_查看图表: TMenuItem
      Caption = '查看图表'
      OnClick = 菜单_查看图表Click
    end
    object 菜单_重绘图表: TMenuItem
      Caption = '重绘图表'
      OnClick = 菜单_重绘图表Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object 菜单_查看数据: TMenuItem
      Caption = '查看数据'
      OnClick = 菜单_查看数据Click
    end
    object 菜单_统计信息: TMenuItem
      Caption = '统计信息'
      OnClick = 菜单_统计信息Click
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object 菜单_导出数据: TMenuItem
      Caption = '导出数据'
      OnClick = 菜单_导出数据Click
    end
    object 菜单_删除数据: TMenuItem
      Caption = '删除数据'
      OnClick = 菜单_删除数据Click
    end
  end
end
