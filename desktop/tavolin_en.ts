<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BitsPanel</name>
    <message>
        <source>ビット列</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>クリックでビットを反転。矢印キーでビットを選び、スペースで反転</source>
        <translation>Click a bit to flip it; the arrow keys choose a bit, Space flips it</translation>
    </message>
    <message>
        <source>ビット %1、%2</source>
        <translation>bit %1, %2</translation>
    </message>
    <message>
        <source>論理積</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>AND: ビットごとの論理積 (キー &amp;)</source>
        <translation>AND: bitwise and (key &amp;)</translation>
    </message>
    <message>
        <source>論理和</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>OR: ビットごとの論理和 (キー |)</source>
        <translation>OR: bitwise or (key |)</translation>
    </message>
    <message>
        <source>排他的論理和</source>
        <translation>XOR</translation>
    </message>
    <message>
        <source>XOR: ビットごとの排他的論理和 (キー X)</source>
        <translation>XOR: bitwise exclusive or (key X)</translation>
    </message>
    <message>
        <source>否定</source>
        <translation>NOT</translation>
    </message>
    <message>
        <source>NOT: すべてのビットを反転 (キー ~)</source>
        <translation>NOT: every bit inverted (key ~)</translation>
    </message>
    <message>
        <source>左シフト</source>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>左シフト: 右の数だけビットを左へ (キー &lt;)</source>
        <translation>Shift left: the bits moved left by the right operand (key &lt;)</translation>
    </message>
    <message>
        <source>右シフト</source>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>右シフト: 右の数だけビットを右へ (キー &gt;)</source>
        <translation>Shift right: the bits moved right by the right operand (key &gt;)</translation>
    </message>
    <message>
        <source>剰余</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Mod: 割り算の余り (キー %)</source>
        <translation>Mod: the remainder of the division (key %)</translation>
    </message>
    <message>
        <source>左ローテート</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <source>左ローテート: 右の数だけビットを左へ回す (キー :)</source>
        <translation>Rotate left: the bits turned left by the right operand (key :)</translation>
    </message>
    <message>
        <source>右ローテート</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>右ローテート: 右の数だけビットを右へ回す (キー ;)</source>
        <translation>Rotate right: the bits turned right by the right operand (key ;)</translation>
    </message>
    <message>
        <source>ビットカウント</source>
        <translation>Bit count</translation>
    </message>
    <message>
        <source>ビットカウント: 1 のビットの数 (キー #)</source>
        <translation>Bit count: the number of 1 bits (key #)</translation>
    </message>
    <message>
        <source>先頭のゼロの数</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>先頭のゼロの数: いちばん上の 1 より上にある 0 のビットの数 (キー L)</source>
        <translation>Leading zeros: the zero bits above the highest 1 bit (key L)</translation>
    </message>
    <message>
        <source>末尾のゼロの数</source>
        <translation>Trailing zeros</translation>
    </message>
    <message>
        <source>末尾のゼロの数: いちばん下の 1 より下にある 0 のビットの数 (キー T)</source>
        <translation>Trailing zeros: the zero bits below the lowest 1 bit (key T)</translation>
    </message>
    <message>
        <source>バイトスワップ</source>
        <translation>Byte swap</translation>
    </message>
    <message>
        <source>バイトスワップ: バイトの順を逆に (キー @)</source>
        <translation>Byte swap: the bytes in reverse order (key @)</translation>
    </message>
    <message>
        <source>ビット順反転</source>
        <translation>Bit reverse</translation>
    </message>
    <message>
        <source>ビット順反転: ビットの順を逆に (キー $)</source>
        <translation>Bit reverse: the bits in reverse order (key $)</translation>
    </message>
    <message>
        <source>浮動小数点の形式にはワードがありません。ワードを使うには、設定 (Ctrl+,) で数の形式を選んでください。</source>
        <translation>The floating format has no word. To work on a word, choose a number format in the settings (Ctrl+,).</translation>
    </message>
    <message>
        <source>符号付き:</source>
        <translation>signed:</translation>
    </message>
    <message>
        <source>符号なし:</source>
        <translation>unsigned:</translation>
    </message>
    <message>
        <source>8進:</source>
        <translation>octal:</translation>
    </message>
    <message>
        <source>浮動小数点:</source>
        <translation>float:</translation>
    </message>
    <message>
        <source>浮動小数から</source>
        <translation>From float</translation>
    </message>
    <message>
        <source>浮動小数から: 表示中の値にいちばん近い IEEE 754 の浮動小数点数のビット列 (16、32、64ビットのワード)</source>
        <translation>From float: the pattern of the IEEE 754 float nearest to the value on display (16-, 32- and 64-bit words)</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>AND (論理積)</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>AND: ビットごとの論理積 (キー &amp;)</source>
        <translation>AND: bitwise and (key &amp;)</translation>
    </message>
    <message>
        <source>OR (論理和)</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>OR: ビットごとの論理和 (キー |)</source>
        <translation>OR: bitwise or (key |)</translation>
    </message>
    <message>
        <source>XOR (排他的論理和)</source>
        <translation>XOR</translation>
    </message>
    <message>
        <source>XOR: ビットごとの排他的論理和 (キー X)</source>
        <translation>XOR: bitwise exclusive or (key X)</translation>
    </message>
    <message>
        <source>NOT (ビット反転)</source>
        <translation>NOT</translation>
    </message>
    <message>
        <source>NOT: すべてのビットを反転 (キー ~)</source>
        <translation>NOT: every bit inverted (key ~)</translation>
    </message>
    <message>
        <source>左シフト</source>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>左シフト: 右の数だけビットを左へ (キー &lt;)</source>
        <translation>Shift left: the bits moved left by the right operand (key &lt;)</translation>
    </message>
    <message>
        <source>右シフト</source>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>右シフト: 右の数だけビットを右へ (キー &gt;)</source>
        <translation>Shift right: the bits moved right by the right operand (key &gt;)</translation>
    </message>
    <message>
        <source>Mod (剰余)</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Mod: 割り算の余り (キー %)</source>
        <translation>Mod: the remainder of the division (key %)</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>入力の基数の行をコピー (Ctrl+C)</source>
        <translation>Copy the row of the input radix (Ctrl+C)</translation>
    </message>
    <message>
        <source>もう一方の行をコピー</source>
        <translation>Copy the other row</translation>
    </message>
    <message>
        <source>もう一方の行をコピー (Ctrl+Shift+C)</source>
        <translation>Copy the other row (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>数を貼り付け (Ctrl+V)</source>
        <translation>Paste a number (Ctrl+V)</translation>
    </message>
    <message>
        <source>Tavolin について</source>
        <translation>About Tavolin</translation>
    </message>
    <message>
        <source>版、ライセンス、説明書の場所</source>
        <translation>Version, licence and where the manual is</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Tavolin %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;10進と16進を同時に表示するプログラマー向けの電卓。&lt;/p&gt;&lt;p&gt;(C) 2026 Tavolin authors&lt;br&gt;MIT ライセンス&lt;/p&gt;&lt;p&gt;説明書: &lt;tt&gt;man&amp;nbsp;tavolin&lt;/tt&gt;、&lt;tt&gt;man&amp;nbsp;tavolin-keys&lt;/tt&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Tavolin %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;A programmer&apos;s calculator that shows every value in decimal and hexadecimal at once.&lt;/p&gt;&lt;p&gt;(C) 2026 Tavolin authors&lt;br&gt;MIT License&lt;/p&gt;&lt;p&gt;Manuals: &lt;tt&gt;man&amp;nbsp;tavolin&lt;/tt&gt; and &lt;tt&gt;man&amp;nbsp;tavolin-keys&lt;/tt&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>左ローテート</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <source>左ローテート: 右の数だけビットを左へ回す (キー :)</source>
        <translation>Rotate left: the bits turned left by the right operand (key :)</translation>
    </message>
    <message>
        <source>右ローテート</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>右ローテート: 右の数だけビットを右へ回す (キー ;)</source>
        <translation>Rotate right: the bits turned right by the right operand (key ;)</translation>
    </message>
    <message>
        <source>ビットカウント</source>
        <translation>Bit count</translation>
    </message>
    <message>
        <source>ビットカウント: 1 のビットの数 (キー #)</source>
        <translation>Bit count: the number of 1 bits (key #)</translation>
    </message>
    <message>
        <source>先頭のゼロの数</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>先頭のゼロの数: 最上位の 1 より上の 0 のビット (キー L)</source>
        <translation>Leading zeros: the 0 bits above the highest 1 bit (key L)</translation>
    </message>
    <message>
        <source>末尾のゼロの数</source>
        <translation>Trailing zeros</translation>
    </message>
    <message>
        <source>末尾のゼロの数: 最下位の 1 より下の 0 のビット (キー T)</source>
        <translation>Trailing zeros: the 0 bits below the lowest 1 bit (key T)</translation>
    </message>
    <message>
        <source>バイトスワップ</source>
        <translation>Byte swap</translation>
    </message>
    <message>
        <source>バイトスワップ: バイトの順を逆に (キー @)</source>
        <translation>Byte swap: the bytes in reverse order (key @)</translation>
    </message>
    <message>
        <source>ビット順反転</source>
        <translation>Bit reverse</translation>
    </message>
    <message>
        <source>ビット順反転: ビットの順を逆に (キー $)</source>
        <translation>Bit reverse: the bits in reverse order (key $)</translation>
    </message>
    <message>
        <source>浮動小数から</source>
        <translation>From float</translation>
    </message>
    <message>
        <source>浮動小数から: 表示中の値にいちばん近い IEEE 754 の浮動小数点数のビット列 (16、32、64ビットのワード)</source>
        <translation>From float: the pattern of the IEEE 754 float nearest to the value on display (16-, 32- and 64-bit words)</translation>
    </message>
    <message>
        <source>ビットパネル</source>
        <translation>Bits panel</translation>
    </message>
    <message>
        <source>ワードのビット、読み方、操作のボタンをキーパッドの下に (F8)</source>
        <translation>The word&apos;s bits, its readings and the operation buttons below the keypad (F8)</translation>
    </message>
    <message>
        <source>テープ</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>計算の記録を窓の右に: クリックでその値を入力 (Ctrl+H)</source>
        <translation>The record of the calculations, to the right of the window: click an entry to enter its value (Ctrl+H)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>設定を開く</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>設定: 数の形式、符号ビット、10進の同期、丸め (Ctrl+,)</source>
        <translation>Set: number format, sign bit, decimal sync and rounding (Ctrl+,)</translation>
    </message>
    <message>
        <source>メモリー呼び出し</source>
        <translation>memory recall</translation>
    </message>
    <message>
        <source>MR: メモリー呼び出し (キー \)</source>
        <translation>MR: memory recall (key \)</translation>
    </message>
    <message>
        <source>メモリーに加算</source>
        <translation>memory add</translation>
    </message>
    <message>
        <source>M+: メモリーに加算 (キー [)</source>
        <translation>M+: add to memory (key [)</translation>
    </message>
    <message>
        <source>メモリーから減算</source>
        <translation>memory subtract</translation>
    </message>
    <message>
        <source>M-: メモリーから減算 (キー ])</source>
        <translation>M-: subtract from memory (key ])</translation>
    </message>
    <message>
        <source>メモリー消去</source>
        <translation>memory clear</translation>
    </message>
    <message>
        <source>MC: メモリー消去 (キー ^)</source>
        <translation>MC: memory clear (key ^)</translation>
    </message>
    <message>
        <source>入力を消去</source>
        <translation>clear entry</translation>
    </message>
    <message>
        <source>C: 入力を消去 (Esc)</source>
        <translation>C: clear entry (Esc)</translation>
    </message>
    <message>
        <source>すべて消去</source>
        <translation>clear all</translation>
    </message>
    <message>
        <source>AC: すべて消去 (Shift+Esc)</source>
        <translation>AC: clear all (Shift+Esc)</translation>
    </message>
    <message>
        <source>7</source>
        <translation>seven</translation>
    </message>
    <message>
        <source>7 (キー 7)</source>
        <translation>7 (key 7)</translation>
    </message>
    <message>
        <source>8</source>
        <translation>eight</translation>
    </message>
    <message>
        <source>8 (キー 8)</source>
        <translation>8 (key 8)</translation>
    </message>
    <message>
        <source>9</source>
        <translation>nine</translation>
    </message>
    <message>
        <source>9 (キー 9)</source>
        <translation>9 (key 9)</translation>
    </message>
    <message>
        <source>足す</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>＋: 足し算 (キー +)</source>
        <translation>＋: add (key +)</translation>
    </message>
    <message>
        <source>平方根</source>
        <translation>square root</translation>
    </message>
    <message>
        <source>√: 平方根 (S)</source>
        <translation>√: square root (S)</translation>
    </message>
    <message>
        <source>16進の A</source>
        <translation>hex digit A</translation>
    </message>
    <message>
        <source>A (キー A)</source>
        <translation>A (key A)</translation>
    </message>
    <message>
        <source>4</source>
        <translation>four</translation>
    </message>
    <message>
        <source>4 (キー 4)</source>
        <translation>4 (key 4)</translation>
    </message>
    <message>
        <source>5</source>
        <translation>five</translation>
    </message>
    <message>
        <source>5 (キー 5)</source>
        <translation>5 (key 5)</translation>
    </message>
    <message>
        <source>6</source>
        <translation>six</translation>
    </message>
    <message>
        <source>6 (キー 6)</source>
        <translation>6 (key 6)</translation>
    </message>
    <message>
        <source>引く</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>－: 引き算 (キー -)</source>
        <translation>－: subtract (key -)</translation>
    </message>
    <message>
        <source>符号反転</source>
        <translation>change sign</translation>
    </message>
    <message>
        <source>+/-: 符号反転 (R)</source>
        <translation>+/-: change sign (R)</translation>
    </message>
    <message>
        <source>16進の B</source>
        <translation>hex digit B</translation>
    </message>
    <message>
        <source>B (キー B)</source>
        <translation>B (key B)</translation>
    </message>
    <message>
        <source>1</source>
        <translation>one</translation>
    </message>
    <message>
        <source>1 (キー 1)</source>
        <translation>1 (key 1)</translation>
    </message>
    <message>
        <source>2</source>
        <translation>two</translation>
    </message>
    <message>
        <source>2 (キー 2)</source>
        <translation>2 (key 2)</translation>
    </message>
    <message>
        <source>3</source>
        <translation>three</translation>
    </message>
    <message>
        <source>3 (キー 3)</source>
        <translation>3 (key 3)</translation>
    </message>
    <message>
        <source>掛ける</source>
        <translation>times</translation>
    </message>
    <message>
        <source>×: 掛け算 (キー *)</source>
        <translation>×: multiply (key *)</translation>
    </message>
    <message>
        <source>16進の E</source>
        <translation>hex digit E</translation>
    </message>
    <message>
        <source>E (キー E)</source>
        <translation>E (key E)</translation>
    </message>
    <message>
        <source>16進の C</source>
        <translation>hex digit C</translation>
    </message>
    <message>
        <source>C (キー C)</source>
        <translation>C (key C)</translation>
    </message>
    <message>
        <source>0</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>0 (キー 0)</source>
        <translation>0 (key 0)</translation>
    </message>
    <message>
        <source>小数点</source>
        <translation>point</translation>
    </message>
    <message>
        <source>.: 小数点 (キー .)</source>
        <translation>.: decimal point (key .)</translation>
    </message>
    <message>
        <source>イコール</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>＝ (Enter)</source>
        <translation>＝ (Enter)</translation>
    </message>
    <message>
        <source>割る</source>
        <translation>divided by</translation>
    </message>
    <message>
        <source>÷: 割り算 (キー /)</source>
        <translation>÷: divide (key /)</translation>
    </message>
    <message>
        <source>16進の F</source>
        <translation>hex digit F</translation>
    </message>
    <message>
        <source>F (キー F)</source>
        <translation>F (key F)</translation>
    </message>
    <message>
        <source>16進の D</source>
        <translation>hex digit D</translation>
    </message>
    <message>
        <source>D (キー D)</source>
        <translation>D (key D)</translation>
    </message>
    <message>
        <source>10進の表示</source>
        <translation>decimal display</translation>
    </message>
    <message>
        <source>10進の行: 10進入力では Ctrl+C で、16進入力では Ctrl+Shift+C でコピー。Ctrl+V か Shift+Insert で数を貼り付け</source>
        <translation>decimal row: Ctrl+C copies it in decimal input, Ctrl+Shift+C in hexadecimal input; Ctrl+V or Shift+Insert pastes a number</translation>
    </message>
    <message>
        <source>16進の表示</source>
        <translation>hexadecimal display</translation>
    </message>
    <message>
        <source>メモリー使用中</source>
        <translation>memory in use</translation>
    </message>
    <message>
        <source>10進</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>10進入力</source>
        <translation>decimal input</translation>
    </message>
    <message>
        <source>10進: 10進で入力 (数字 0〜9、F6)</source>
        <translation>Dec: decimal input (digits 0 to 9, F6)</translation>
    </message>
    <message>
        <source>16進</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>16進入力</source>
        <translation>hexadecimal input</translation>
    </message>
    <message>
        <source>16進: 16進で入力 (数字 0〜9 と A〜F、F5)</source>
        <translation>Hex: hexadecimal input (digits 0 to 9 and A to F, F5)</translation>
    </message>
    <message>
        <source>16進の行: マウスか Ctrl+B を押している間はビット列 (2、4、8桁のワードと 4:4 のワード)。Ctrl+C でコピー (10進入力では Ctrl+Shift+C)</source>
        <translation>hexadecimal row: hold the mouse or Ctrl+B for the bits, in the words of 2, 4 and 8 digits and the 4:4 word; Ctrl+C copies (Ctrl+Shift+C in decimal input)</translation>
    </message>
    <message>
        <source>浮動小数点 (有効数字40桁)</source>
        <translation>floating, 40 significant digits</translation>
    </message>
    <message>
        <source>4:4 固定小数点、符号付き</source>
        <translation>4:4 fixed point, signed</translation>
    </message>
    <message>
        <source>4:4 固定小数点、符号なし</source>
        <translation>4:4 fixed point, unsigned</translation>
    </message>
    <message>
        <source>%1ビット符号付きワード</source>
        <translation>%1-bit signed word</translation>
    </message>
    <message>
        <source>%1ビット符号なしワード</source>
        <translation>%1-bit unsigned word</translation>
    </message>
    <message>
        <source>。</source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>整数</source>
        <translation>Int</translation>
    </message>
    <message>
        <source>整数のワード</source>
        <translation>integer words</translation>
    </message>
    <message>
        <source>固定小数</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>固定小数点</source>
        <translation>fixed point</translation>
    </message>
    <message>
        <source>浮動小数</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>浮動小数点</source>
        <translation>floating point</translation>
    </message>
    <message>
        <source>16進2桁のワード</source>
        <translation>words of 2 hexadecimal digits</translation>
    </message>
    <message>
        <source>2: 16進2桁 (8ビット) のワード</source>
        <translation>2: words of 2 hexadecimal digits (8 bits)</translation>
    </message>
    <message>
        <source>16進4桁のワード</source>
        <translation>words of 4 hexadecimal digits</translation>
    </message>
    <message>
        <source>4: 16進4桁 (16ビット) のワード</source>
        <translation>4: words of 4 hexadecimal digits (16 bits)</translation>
    </message>
    <message>
        <source>16進8桁のワード</source>
        <translation>words of 8 hexadecimal digits</translation>
    </message>
    <message>
        <source>8: 16進8桁 (32ビット) のワード</source>
        <translation>8: words of 8 hexadecimal digits (32 bits)</translation>
    </message>
    <message>
        <source>16進16桁のワード</source>
        <translation>words of 16 hexadecimal digits</translation>
    </message>
    <message>
        <source>16: 16進16桁 (64ビット) のワード</source>
        <translation>16: words of 16 hexadecimal digits (64 bits)</translation>
    </message>
    <message>
        <source>16進32桁のワード</source>
        <translation>words of 32 hexadecimal digits</translation>
    </message>
    <message>
        <source>32: 16進32桁 (128ビット) のワード</source>
        <translation>32: words of 32 hexadecimal digits (128 bits)</translation>
    </message>
    <message>
        <source>固定小数点 4:4</source>
        <translation>fixed point 4:4</translation>
    </message>
    <message>
        <source>4:4: 固定小数、整数部と小数部が16進4桁ずつ</source>
        <translation>4:4: fixed point, 4 integer and 4 fraction hexadecimal digits</translation>
    </message>
    <message>
        <source>浮動小数点 40桁</source>
        <translation>floating point, 40 digits</translation>
    </message>
    <message>
        <source>40: 浮動小数、有効数字40桁</source>
        <translation>40: floating point, 40 significant digits</translation>
    </message>
    <message>
        <source>符号ビット</source>
        <translation>Sign bit</translation>
    </message>
    <message>
        <source>符号ビットを使う</source>
        <translation>sign bit</translation>
    </message>
    <message>
        <source>符号ビット: ワードを2の補数で読む</source>
        <translation>Sign bit: the words are two&apos;s complement</translation>
    </message>
    <message>
        <source>10進を同期</source>
        <translation>Sync dec</translation>
    </message>
    <message>
        <source>10進をワードに同期</source>
        <translation>decimal follows the word</translation>
    </message>
    <message>
        <source>10進を同期: 10進の行にワードの値を表示</source>
        <translation>Sync dec: the decimal row shows the value of the word</translation>
    </message>
    <message>
        <source>丸めは負の無限大方向</source>
        <translation>Round toward −∞</translation>
    </message>
    <message>
        <source>負の無限大方向に丸め</source>
        <translation>round toward negative infinity</translation>
    </message>
    <message>
        <source>丸めは負の無限大方向: 小数部の桁を負の無限大方向に切り捨て (符号ビットと共に)</source>
        <translation>Round toward −∞: fraction digits are dropped toward negative infinity (with the sign bit)</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>桁数指定</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>数の形式</source>
        <translation>number format</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ＯＫ: この設定にする</source>
        <translation>OK: take these settings</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>キャンセル: 設定を元のままにする</source>
        <translation>Cancel: keep the settings as they were</translation>
    </message>
</context>
<context>
    <name>TapePanel</name>
    <message>
        <source>足す</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>引く</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>掛ける</source>
        <translation>times</translation>
    </message>
    <message>
        <source>割る</source>
        <translation>divided by</translation>
    </message>
    <message>
        <source>左シフト</source>
        <translation>shifted left by</translation>
    </message>
    <message>
        <source>右シフト</source>
        <translation>shifted right by</translation>
    </message>
    <message>
        <source>剰余</source>
        <translation>modulo</translation>
    </message>
    <message>
        <source>左ローテート</source>
        <translation>rotated left by</translation>
    </message>
    <message>
        <source>右ローテート</source>
        <translation>rotated right by</translation>
    </message>
    <message>
        <source>(中略)</source>
        <translation>(some left out)</translation>
    </message>
    <message>
        <source>16進</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>10進</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>%1 は 10進 %2、16進 %3。%4、%5</source>
        <translation>%1 equals %2 decimal, %3 hexadecimal; %4, %5</translation>
    </message>
    <message>
        <source>16進入力</source>
        <translation>hexadecimal input</translation>
    </message>
    <message>
        <source>10進入力</source>
        <translation>decimal input</translation>
    </message>
    <message>
        <source>まだ何もありません。計算するたびに、ここに記録されます。</source>
        <translation>Nothing yet: each calculation is recorded here.</translation>
    </message>
    <message>
        <source>テープ</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>クリックでその値を入力。Tab で選び、矢印キーで移り、Enter で入力、Esc で戻る</source>
        <translation>Click an entry to enter its value. Tab reaches the list, the arrow keys choose, Enter enters, Esc goes back</translation>
    </message>
    <message>
        <source>テープをコピー</source>
        <translation>Copy tape</translation>
    </message>
    <message>
        <source>テープを消去</source>
        <translation>Clear tape</translation>
    </message>
</context>
<context>
    <name>WordFormat</name>
    <message>
        <source>浮動小数点</source>
        <translation>floating</translation>
    </message>
    <message>
        <source>4:4 符号付き</source>
        <translation>4:4 signed</translation>
    </message>
    <message>
        <source>4:4 符号なし</source>
        <translation>4:4 unsigned</translation>
    </message>
    <message>
        <source>%1ビット符号付き</source>
        <translation>%1-bit signed</translation>
    </message>
    <message>
        <source>%1ビット符号なし</source>
        <translation>%1-bit unsigned</translation>
    </message>
</context>
</TS>
