{: The constants of the test library. }
unit Constants;

interface

const
  {: The answer. }
  Answer = 42;
  {: A typed constant keeps its text from the colon. }
  Typed: Integer = 5;
  Half = Answer div 2;
  Greeting = 'Hello'#13#10'World';
  Letters = ['a'..'z', 'A'..'Z'];
  Masked = not $FF and (1 shl 4);
  Pointed = nil;
  Negative = -1.5e-3;
  Sized = SizeOf(Integer) * 2;
  Qualified = System.MaxInt;
  Old = 1 deprecated;
  Plain = 2 platform experimental;
  Table: array[0..1] of string = ('zero', 'one');
  Address: Pointer = @Answer;
  {: Control characters written with a caret. }
  CtrlC = ^C;
  Escape = #27^[;
  Lines = 'a'^M^J'b';
  Controls = [^@..^_];
  Keys: array[0..1] of Char = (^A, ^Z);

implementation

end.
